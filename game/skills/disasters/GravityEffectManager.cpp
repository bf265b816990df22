/*
 * Turns a released tap into a gravity weapon: it checks the interval, takes a weapon from the
 * pool, activates it and starts its run at the mouse's x on ground height. The time of the last
 * weapon is static, so it outlives the manager object.
 */
#include "game/skills/disasters/GravityEffectManager.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/GravityEffect.h"

namespace Dovrel::Kestrune {

void GravityEffectManager::InitInStart() {
  SkillManagerBase::InitInStart();
  if (PoolManager* pools = PoolManager::instance.get())
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::GravityWeapon), 1, pools->skillObjHolder());
}

void GravityEffectManager::CreateGravityArea() {
  const float now = engine::time().now();
  // After a weapon at 10.0 s a tap at 10.5 s is dropped and one at 10.8 s passes.
  if (now < lastTimeCreateGravity + MIN_INTERVAL) return;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  // Stamped before spawning, so a failed spawn still uses up the interval, whereas a missing pool
  // manager does not.
  lastTimeCreateGravity = now;
  engine::Node* weapon = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::GravityWeapon));
  if (!weapon) return;
  weapon->setParent(pools->skillObjHolder());
  weapon->setActive(true);
  const engine::Vec2 at{HelperFuction::GetMousePosInWorld().x, GroundLayer::GetGroundYPos()};
  if (auto* g = weapon->getComponent<GravityEffect>()) g->RenovationProcess(at);
  weapon->setPosition(engine::Vec3(at, 0));
}

KESTRUNE_SKILL_MANAGER(GravityEffectManager, "GravityEffectManager", SkillID::GravityEffect);

}  // namespace Dovrel::Kestrune
