/*
 * Stores the chains and hands them to the shape builder. Every change of points goes through
 * replace(), which compares old and new segments while both sets still exist, rebuilds without
 * waking, then wakes bodies around the difference.
 */
#include "engine/physics/EdgeCollider.h"

#include <algorithm>
#include <array>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

using Segment = std::array<float, 4>;

void collectSegments(const std::vector<std::vector<Vec2>>& paths, bool loop, std::vector<Segment>& out) {
  for (const auto& p : paths) {
    size_t n = p.size();
    if (n < 2) continue;
    // Three points give three segments as a loop but two when open; two points are never closed.
    size_t count = loop && n >= 3 ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
      Vec2 a = p[i], b = p[(i + 1) % n];
      // Endpoints get a fixed order, so an edge listed in the opposite direction compares equal
      // and does not count as changed.
      if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
      out.push_back({a.x, a.y, b.x, b.y});
    }
  }
  // The set difference in replace() needs sorted input.
  std::sort(out.begin(), out.end());
}

}  // namespace

void EdgeCollider::setPoints(std::vector<Vec2> pts) {
  std::vector<std::vector<Vec2>> paths;
  paths.push_back(std::move(pts));
  replace(std::move(paths));
}

void EdgeCollider::setPaths(std::vector<std::vector<Vec2>> paths) { replace(std::move(paths)); }

void EdgeCollider::setLoop(bool on) {
  if (on == loop_) return;
  loop_ = on;
  shapeChanged();
}

void EdgeCollider::replace(std::vector<std::vector<Vec2>> paths) {
  // Without a live shape there is no support to lose, so storing the paths is enough.
  if (!isActiveAndEnabled() || !hasShape()) {
    paths_ = std::move(paths);
    shapeChanged();
    return;
  }
  // Segments that appear or disappear mark where bodies may have lost their support.
  std::vector<Segment> before, after, changed;
  collectSegments(paths_, loop_, before);
  collectSegments(paths, loop_, after);
  std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed));
  paths_ = std::move(paths);
  // Only what stood near the changed edges wakes (below), not whatever touches the
  // collider anywhere along it.
  rebuild(false);
  if (changed.empty()) return;
  // One box spans all changed segments, so two distant changes also wake bodies between them.
  Vec2 lo{kMaxFloat, kMaxFloat}, hi{-kMaxFloat, -kMaxFloat};
  for (const Segment& s : changed)
    for (int k = 0; k < 4; k += 2) {
      Vec2 w = node()->transformPoint(Vec2{s[k], s[k + 1]} + offset());
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
  const Vec2 margin{0.5f, 0.5f};
  if (PhysicsWorld* w = PhysicsWorld::currentOrNull()) w->wakeBodiesIn(lo - margin, hi + margin);
}

void EdgeCollider::buildShapes(ShapeBuilder& out) const {
  for (const auto& p : paths_) out.addChain(p, loop_);
}

}  // namespace engine
