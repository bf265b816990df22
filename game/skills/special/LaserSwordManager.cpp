/*
 * Records a swipe as a list of sampled points, then on release sends a pooled slash along them. As
 * the slash reaches each point it cuts the stretch to the next one with a raycast, pushing the
 * objects found and leaving a spark. The drag methods fill cuttingInfors and the preview line;
 * CuttingAnimation2 moves the samples into the slash's callbacks, so a new swipe can begin while
 * earlier slashes still fly.
 */
#include "game/skills/special/LaserSwordManager.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

void LaserSwordManager::InitInAwake() {
  cutingLayer = TagAndLayerHolder::GetBulletHitLayer();
  Node* line = HelperFuction::FindFirstChildWithName(node(), "preCutting");
  preCutting = engine::Ref<engine::LineRenderer>(line ? line->getComponent<engine::LineRenderer>() : nullptr);
  if (!preCutting) engine::logWarn("LaserSwordManager: no \"preCutting\" line; swipes show no preview");
}

// The pressed point starts the preview but is not a sample: the slash's path begins at the first
// point that UpdateDragSkillOnMouseDrag records.
void LaserSwordManager::StartDragSkillProcess() {
  const Vec2 p = HelperFuction::GetMousePosInWorld();
  lastMousePos = startCuttingPos = p;
  if (preCutting) {
    preCutting->setPositionCount(1);
    preCutting->setPosition(0, p);
  }
}

void LaserSwordManager::UpdateDragSkillOnMouseDrag() {
  const Vec2 c = HelperFuction::GetMousePosInWorld();
  currenMousePos = c;
  // The step is measured from the pointer's place at the previous call, not from the last sample,
  // so a drag must move more than kMinStep between two calls to be recorded. Past kMaxSamples the
  // swipe simply stops growing.
  if (Vec2::distance(c, lastMousePos) > kMinStep && cuttingInfors.size() < kMaxSamples) {
    cuttingInfors.push_back({c, (c - lastMousePos).normalized()});
    if (preCutting) {
      preCutting->setPositionCount(preCutting->positionCount() + 1);
      preCutting->setPosition(preCutting->positionCount() - 1, c);
    }
  }
  lastMousePos = c;
}

void LaserSwordManager::ReleaseDragSkill() {
  CuttingAnimation2();
  if (preCutting) preCutting->setPositionCount(0);
}

void LaserSwordManager::onDisable() {
  // A swipe cut short by switching skills leaves nothing behind.
  cuttingInfors.clear();
  if (preCutting) preCutting->setPositionCount(0);
}

void LaserSwordManager::CuttingAnimation2() {
  if (cuttingInfors.empty()) return;
  // Each slash flies on its own copy; the next swipe records afresh.
  auto samples = std::make_shared<std::vector<cuttingInfor>>(std::move(cuttingInfors));
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the next
  // swipe. This comes before the early returns, so a failed spawn leaves no old samples either.
  cuttingInfors.clear();
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* slash = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::LaserSwordSlash));
  if (!slash) return;
  std::vector<Vec2> waypoints;
  waypoints.reserve(samples->size());
  for (const cuttingInfor& s : *samples) waypoints.push_back(s.startCut);
  slash->setParent(pools.skillObjHolder());
  slash->setPosition(Vec3(waypoints.front(), 0));
  // The trail is cleared after the move and before the slash is shown, so it draws no streak from
  // where the pooled slash last was.
  if (auto* trail = slash->getComponent<engine::TrailRenderer>()) trail->clear();
  slash->setActive(true);

  // The callbacks run later, when the slash or this manager may be gone, so they hold references
  // and check them instead of using raw pointers.
  engine::Ref<Node> slashRef(slash);
  engine::Ref<LaserSwordManager> self(this);
  auto tween = engine::tweenPath(*slash, waypoints, kSlashSpeed).setSpeedBased().setEase(engine::Ease::Linear);
  tween.onWaypoint([samples, waypoints, slashRef, self](int k) {
    Node* n = slashRef.get();
    if (!n || !n->activeInHierarchy()) return;  // returned by a map reset
    // The last point has no stretch after it: with three waypoints, 0 and 1 cut and 2 does not,
    // and a swipe with a single sample cuts nothing.
    if (k < 0 || k + 1 >= static_cast<int>(waypoints.size())) return;
    if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::LaserSword);
    const float length = Vec2::distance(waypoints[k], waypoints[k + 1]);
    if (LaserSwordManager* m = self.get()) m->CuttingPhysic(waypoints[k], (*samples)[k].cutDirection, length);
  });
  tween.onComplete([slashRef] {
    Node* n = slashRef.get();
    if (!n) return;
    engine::delayedCall(kSlashLinger, [slashRef] {
      // The slash may have gone back to the pool during the linger; the active check avoids
      // returning it a second time.
      if (Node* s = slashRef.get(); s && s->activeInHierarchy()) PoolManager::Despawn(s, false);
    }, n);
  });
}

// Cuts one straight stretch and returns how many hits were pushed. The stroke is counted and its
// push drawn before any early return, so each call uses exactly one random number whether or not
// it hits. Objects on one stroke share the same push strength.
int LaserSwordManager::CuttingPhysic(Vec2 start, Vec2 direction, float length) {
  ++strokesCut_;
  const float push = static_cast<float>(engine::random().range(kMinPush, kMaxPush));
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world || length <= 0) return 0;
  const std::vector<engine::RaycastHit>& hits = world->raycastAll(start, direction, length, cutingLayer);
  if (hits.empty()) return 0;
  int pushed = 0;
  // Hits without an ObjectBase are not pushed or counted, yet they are enough to bring out the
  // spark.
  for (const engine::RaycastHit& h : hits)
    if (ObjectBase* o = h.node ? h.node->getComponent<ObjectBase>() : nullptr) {
      o->IAddVelocityForce(direction * push);
      ++pushed;
    }
  objectsPushed_ += pushed;
  if (!PoolManager::instance) return pushed;
  PoolManager& pools = *PoolManager::instance;
  if (Node* spark = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::LaserSwordSpark))) {
    spark->setParent(pools.effectHolder());
    // One spark per stroke, at the last hit in the list, pointing back against the cut.
    spark->setPosition(Vec3(hits.back().point, 0));
    spark->setUp(-direction);
    spark->setActive(true);
  }
  return pushed;
}

KESTRUNE_SKILL_MANAGER(LaserSwordManager, "LaserSwordManager", SkillID::Laser);

}  // namespace Dovrel::Kestrune
