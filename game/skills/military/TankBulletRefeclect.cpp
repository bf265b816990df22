/*
 * Runs the ricochet shell's short life after SetStart: it resets the pooled shell's trail and
 * starts one routine that waits, casts a single ray and deals all the damage. The visible flight
 * and the damage are separate, so the hit may land far ahead of where the shell is drawn. Speed
 * and damage come from DataBullet, the splash radius and splash force from Tank.
 */
#include "game/skills/military/TankBulletRefeclect.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/DataBullet.h"
#include "game/skills/military/Tank.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void TankBulletRefeclect::InitData() {
  lifeTime = 0.7f;
  speed = DataBullet::tankBulletRefeclectSpeed;
  dame = DataBullet::tankBulletRefeclectDame;
  // The mask is static and shared by the shells; -1 means it has not been looked up yet.
  if (bulletHitLayer == -1) bulletHitLayer = TagAndLayerHolder::GetBulletHitLayer();
}

void TankBulletRefeclect::InitComponents() {
  BulletBase::InitComponents();
  engine::Node* trail = HelperFuction::FindFirstChildWithName(node(), "Trail");
  Trail = trail ? trail->getComponent<engine::TrailRenderer>() : nullptr;
}

void TankBulletRefeclect::SetStart(Vec2 _spawnPos, Vec2 _direction, float) {
  BulletBase::SetStart(_spawnPos, _direction, 1);
  if (Trail) Trail->clear();
  moveDirection = _direction;
  // A reused shell may still have the previous launch's routine pending; stopping it first leaves
  // one ray per launch. moveDirection has to be set by now, because the routine reads it.
  stopAllRoutines();
  startRoutine(HitSomethingAuto());
}

engine::Routine TankBulletRefeclect::HitSomethingAuto() {
  co_await engine::wait(0.02);
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) co_return;
  const Vec2 along = moveDirection.normalized();
  engine::RaycastHit hit = world->raycast(node()->position2(), along, RAY_LENGTH, bulletHitLayer);
  if (!hit) co_return;
  isHit = true;
  const Vec2 q = hit.point;
  // A collider without an ObjectBase takes no direct damage or push, but the splash and the effect
  // below still happen at the hit point.
  if (auto* object = hit.node->getComponent<ObjectBase>()) {
    object->Damage(dame);
    // The push uses the direction as passed, the ray its unit vector: a direction of length 2
    // would push with 300 while the ray stays 70 long.
    object->IAddVelocityForce(moveDirection * HIT_FORCE);
  }
  // Equal bounds leave the random draw no spread, so the splash deals exactly dame.
  DamageAround(q, Tank::rangeDameAoe, bulletHitLayer, {dame, dame}, Tank::forceInBlock);
  if (GameManager::effectIsOn() && PoolManager::instance) {
    PoolManager& pools = *PoolManager::instance;
    if (engine::Node* fx = PoolManager::SpawnPool(pools.GetExplodeEffect(PrefabsExplodeEffectName::TankReflectEffect))) {
      fx->setPosition(engine::Vec3(q, 0));
      fx->setRotation(engine::atan2Deg(along.y, along.x));
      fx->setParent(pools.effectHolder());
      fx->setActive(true);
    }
  }
}

KESTRUNE_COMPONENT(TankBulletRefeclect, "TankBulletRefeclect");

}  // namespace Dovrel::Kestrune
