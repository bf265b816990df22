/*
 * Runs one black hole from activation to collapse: onEnable sets the clock, physics steps count it
 * down, and Collapse throws out the kept victims and returns the hole to its pool. The picture
 * turns on frame time, separately from that clock. Since holes are reused, the state of a run is
 * set in onEnable, while onCreate only looks up and sets up the parts.
 */
#include "game/skills/disasters/BlackHole.h"

#include "engine/core/Log.h"
#include "engine/physics/PointEffector.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/disasters/BlackHoleSuck.h"

namespace Dovrel::Kestrune {

using engine::Node;

void BlackHole::onCreate() {
  if (Node* core = HelperFuction::FindFirstChildWithName(node(), "blackHoleSuck"))
    blackHoleSuck = core->getComponent<BlackHoleSuck>();
  if (blackHoleSuck) blackHoleSuck->blackHole = this;
  picture_ = HelperFuction::FindFirstChildWithName(node(), "mainSprite");
  pull = node()->getComponent<engine::PointEffector>();
  if (pull) {
    pull->setUseColliderMask(true);
    pull->setColliderMask(TagAndLayerHolder::GetPointEffector2DBlackHoleLayers());
  }
  if (!blackHoleSuck || !pull)
    engine::logError("BlackHole: \"%s\" needs a PointEffector and a child \"blackHoleSuck\"", node()->name().c_str());
}

void BlackHole::onEnable() {
  isExploded = false;
  remainMainTime = lifeTime;
  node()->setLocalScale(1.0f);
}

// At -120 degrees per second a full turn takes 3 s.
void BlackHole::onUpdate() {
  if (Node* p = picture_.get()) p->setLocalRotation(p->localRotation() + SPIN * engine::time().deltaTime());
}

void BlackHole::onPhysicsStep() {
  // Keeps a hole from collapsing twice.
  if (isExploded) return;
  remainMainTime -= engine::time().fixedDeltaTime();
  if (remainMainTime <= 0) Collapse();
}

void BlackHole::Collapse() {
  isExploded = true;
  // Must come before the despawn: the core throws its victims around its own position, and its
  // list is cleared the next time it is enabled.
  if (blackHoleSuck) blackHoleSuck->Explode();
  // Read while the hole is still in place, as the effect is spawned only after the node has gone
  // back to the pool.
  const engine::Vec2 at = node()->position2();
  // Back to the pool (not only switched off, which would keep it out of use).
  PoolManager::Despawn(node(), true);
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* effect = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::BlackHoleExplodeEffect));
  if (!effect) return;
  effect->setParent(pools.effectHolder());
  effect->setPosition(engine::Vec3(at, 0));
  effect->setActive(true);
}

KESTRUNE_COMPONENT(BlackHole, "BlackHole");

}  // namespace Dovrel::Kestrune
