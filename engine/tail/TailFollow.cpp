#include "engine/tail/TailFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Points along the curve between the anchor and the head.
constexpr int kCurveSamples = 48;
// The bend's control point lies this far up the axis, as a share of the anchor-head distance.
constexpr float kBend = 0.5f;

// Quadratic curve from a (t = 0) through control c to b (t = 1).
Vec2 bezier(Vec2 a, Vec2 c, Vec2 b, float t) {
  const float u = 1 - t;
  return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

float bezierLength(Vec2 a, Vec2 c, Vec2 b) {
  float len = 0;
  Vec2 prev = a;
  for (int k = 1; k <= kCurveSamples; ++k) {
    const Vec2 p = bezier(a, c, b, static_cast<float>(k) / kCurveSamples);
    len += Vec2::distance(prev, p);
    prev = p;
  }
  return len;
}

}  // namespace

void TailFollow::setChain(const std::vector<Node*>& chain) {
  chain_.clear();
  for (Node* n : chain) chain_.emplace_back(n);
  if (!chain.empty() && chain.front()) {
    const Vec3 p = chain.front()->localPosition();
    anchorLocal_ = {p.x, p.y};
  }
}

void TailFollow::BuildAnchoredPath(Vec2 anchor, Vec2 axis) {
  const size_t n = solved_.size();
  const float length = spacing * static_cast<float>(n - 1);
  Vec2& head = solved_[n - 1];
  if (Vec2::distance(head, anchor) > length) head = anchor + (head - anchor).normalized() * length;
  // The bend, flattened until the curve fits the chain.
  const float chord = Vec2::distance(head, anchor);
  float bend = kBend * chord;
  while (bend > 1e-3f && bezierLength(anchor, anchor + axis * bend, head) > length) bend *= 0.7f;
  const Vec2 control = anchor + axis * bend;
  path_.clear();
  for (int k = kCurveSamples; k >= 0; --k) path_.push_back(bezier(anchor, control, head, static_cast<float>(k) / kCurveSamples));
  path_.push_back(anchor - axis * (length + spacing));  // behind the anchor, along the axis
}

void TailFollow::LayAlongPath() {
  // path_[0] is the head. Walk on from segment j, at parameter t, to the first point
  // `spacing` from the link just placed.
  size_t j = 0;
  float t = 0;
  for (size_t i = solved_.size() - 1; i-- > 0;) {
    const Vec2 c = solved_[i + 1];
    bool placed = false;
    for (; j + 1 < path_.size(); ++j, t = 0) {
      const Vec2 a = path_[j], d = path_[j + 1] - a;
      if (Vec2::distance(path_[j + 1], c) < spacing) continue;
      // |a + s d - c| = spacing for the larger s in [t, 1].
      const Vec2 f = a - c;
      const float qa = d.x * d.x + d.y * d.y, qb = 2 * (f.x * d.x + f.y * d.y), qc = f.x * f.x + f.y * f.y - spacing * spacing;
      if (qa < 1e-12f) continue;
      const float s = (-qb + std::sqrt(std::max(0.0f, qb * qb - 4 * qa * qc))) / (2 * qa);
      t = std::clamp(std::max(s, t), 0.0f, 1.0f);
      solved_[i] = a + d * t;
      placed = true;
      break;
    }
    if (!placed) {  // past the end of the path: straight on
      const Vec2 back = path_.size() > 1 ? (path_.back() - path_[path_.size() - 2]).normalized() : Vec2{0, -1};
      solved_[i] = c + back * spacing;
    }
  }
}

void TailFollow::onLateUpdate() {
  const size_t n = chain_.size();
  if (n == 0) return;
  solved_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Node* link = chain_[i].get();
    if (!link) return;  // a link is gone: the chain no longer holds
    solved_[i] = link->position2();
  }
  // Head toward the target.
  if (Node* t = target.get()) {
    const Vec2 goal = t->position2();
    const Vec2 d = goal - solved_[n - 1];
    const float step = headSpeed > 0 ? headSpeed * time().deltaTime() : d.length();
    solved_[n - 1] = d.length() <= step ? goal : solved_[n - 1] + d.normalized() * step;
  }
  if (n > 1) {
    if (anchorFirst) {
      Node* parent = chain_[0]->parent();
      const Vec2 anchor = parent ? parent->transformPoint(anchorLocal_) : anchorLocal_;
      BuildAnchoredPath(anchor, parent ? parent->up() : Vec2{0, 1});
    } else {
      // The path the links had: the head, then each link in turn.
      path_.assign(solved_.rbegin(), solved_.rend());
    }
    LayAlongPath();
  }
  for (size_t i = 0; i < n; ++i) {
    Node* link = chain_[i].get();
    link->setPosition(Vec3(solved_[i], link->position().z));
    if (!faceAlong) continue;
    const Vec2 ahead = i + 1 < n ? solved_[i + 1] - solved_[i] : (n > 1 ? solved_[i] - solved_[i - 1] : Vec2{});
    if (ahead.length() > 1e-5f) link->setUp(ahead);
  }
}

KESTRUNE_COMPONENT(TailFollow, "TailFollow", f.add("spacing", &TailFollow::spacing); f.add("headSpeed", &TailFollow::headSpeed);
                   f.add("anchorFirst", &TailFollow::anchorFirst); f.add("faceAlong", &TailFollow::faceAlong));

}  // namespace engine
