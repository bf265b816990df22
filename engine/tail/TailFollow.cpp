#include "engine/tail/TailFollow.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

void TailFollow::setChain(const std::vector<Node*>& chain) {
  chain_.clear();
  for (Node* n : chain) chain_.emplace_back(n);
  if (!chain.empty() && chain.front()) {
    const Vec3 p = chain.front()->localPosition();
    anchorLocal_ = {p.x, p.y};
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
  // Each link pulled after the one ahead of it ...
  for (size_t i = n - 1; i-- > 0;) {
    const Vec2 d = solved_[i] - solved_[i + 1];
    const float len = d.length();
    solved_[i] = solved_[i + 1] + (len > 1e-5f ? d / len : Vec2{0, -1}) * spacing;
  }
  // ... then laid back from the anchor.
  if (anchorFirst) {
    Node* first = chain_[0].get();
    solved_[0] = first->parent() ? first->parent()->transformPoint(anchorLocal_) : anchorLocal_;
    for (size_t i = 1; i < n; ++i) {
      const Vec2 d = solved_[i] - solved_[i - 1];
      const float len = d.length();
      solved_[i] = solved_[i - 1] + (len > 1e-5f ? d / len : Vec2{0, 1}) * spacing;
    }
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
