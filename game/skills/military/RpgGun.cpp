/*
 * Aims a launcher and fires rockets from it at a steady interval. While activeShooting is false
 * the launcher only turns through the LookAt methods; once it is true, onUpdate counts
 * timeToNextAttack down and calls ShootBullet, which takes a rocket from the pool and starts it
 * along the launcher's direction.
 */
#include "game/skills/military/RpgGun.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/BombBase.h"
#include "game/skills/military/RpgBullet.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void RpgGun::onCreate() {
  spawnBullet = HelperFuction::FindFirstChildWithName(node(), "spawnBullet");
  engine::Node* smoke = HelperFuction::FindFirstChildWithName(node(), "Smoke");
  Smoke = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
}

void RpgGun::onEnable() {
  // Clears what a reused launcher kept from its last use. The zero timer makes the first shot come
  // on the first update after shooting is switched on.
  activeShooting = false;
  timeToNextAttack = 0;
  shots = 0;
  LookAtCenter();
}

void RpgGun::LookAt(Vec2 target) {
  const Vec2 d = target - node()->position2();
  // A target on the launcher itself gives no direction, so the present one stays.
  if (d.length() > 1e-4f) node()->setRight(d);
}

void RpgGun::LookAtMousePosition() { LookAt(HelperFuction::GetMousePosInWorld()); }

void RpgGun::LookAtCenter() { LookAt({0, 0}); }

void RpgGun::onUpdate() {
  if (!activeShooting) return;
  if (timeToNextAttack > 0) {
    timeToNextAttack -= engine::time().deltaTime();
    return;
  }
  timeToNextAttack = attackCountDown;
  ShootBullet();
}

void RpgGun::ShootBullet() {
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* rocket = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::RpgBullet));
  if (!rocket) return;
  const Vec2 muzzle = spawnBullet ? spawnBullet->position2() : node()->position2();
  // Position and rotation must be set before SpawnBullet, which copies them to the body and pushes
  // along the node's right axis.
  rocket->setPosition(engine::Vec3(muzzle, 0));
  rocket->setRotation(node()->rotation());
  rocket->setActive(true);
  rocket->setParent(pools.skillObjHolder());
  if (auto* bullet = rocket->getComponent<RpgBullet>()) bullet->SpawnBullet();
  ++shots;
  if (GameManager::effectIsOn() && Smoke) Smoke->play();
  PlayBombSound(audioEnum::RPGShoot);
}

KESTRUNE_COMPONENT(RpgGun, "RpgGun");

}  // namespace Dovrel::Kestrune
