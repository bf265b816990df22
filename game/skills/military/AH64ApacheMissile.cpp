/*
 * Runs a rocket from launch to explosion. ActiveMissileAuto sets the launch velocity, arms the
 * rocket and finally detonates it, while onPhysicsStep adds speed and onContactBegin may explode
 * it earlier. The routine and the contact handler share canExplodeOnContact and isExplode, which
 * keep an early or second blast from happening.
 */
#include "game/skills/military/AH64ApacheMissile.h"

#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"

namespace Dovrel::Kestrune {

void AH64ApacheMissile::OnActive() {
  BombBase::OnActive();
  activeTime = engine::time().now();
  // A routine left from an earlier use would arm or explode the rocket on the old schedule.
  if (activeMissileCoroutine.valid()) stopRoutine(activeMissileCoroutine);
  activeMissileCoroutine = startRoutine(ActiveMissileAuto());
}

engine::Routine AH64ApacheMissile::ActiveMissileAuto() {
  canExplodeOnContact = false;
  if (rb2) {
    rb2->setAngularVelocity(0);
    rb2->setVelocity(node()->right() * initialForce);
  }
  co_await engine::wait(timeActiveFromLaunch * engine::random().range(0.6f, 1.4f));
  canExplodeOnContact = true;
  // Subtracts the nominal 0.2 s, not the random arming time just waited, so the self-detonation
  // comes 2.92 to 3.08 s after launch.
  co_await engine::wait(lifeTime - timeActiveFromLaunch);
  // Cleared before Explode: should the blast disable the node, onDisableEvent finds no handle and
  // does not stop this routine from within itself.
  activeMissileCoroutine.clear();
  if (!isExplode)
    Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            engine::Vec3(1, 1, 1));
}

void AH64ApacheMissile::onPhysicsStep() {
  if (!rb2 || isExplode || engine::time().now() - activeTime <= ACCELERATE_AFTER) return;
  const engine::Vec2 v = rb2->velocity();
  const float speed = v.length();
  // Scaling the vector raises the speed and keeps the direction. At 50 units per second, a step of
  // 0.02 s would give 53.8. The threshold avoids dividing by zero for a resting rocket.
  if (speed > 1e-4f) rb2->setVelocity(v * ((speed + acceleration * engine::Time::kFixedStep) / speed));
}

void AH64ApacheMissile::onContactBegin(const engine::Contact& contact) {
  if (!canExplodeOnContact || isExplode || IsTeleportGate(contact.otherNode)) return;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeByBombingB29();
}

void AH64ApacheMissile::ITeleport(engine::Vec2 _pos) {
  node()->setPosition(engine::Vec3(_pos + node()->right() * 5, node()->position().z));
}

void AH64ApacheMissile::onDisableEvent() {
  if (activeMissileCoroutine.valid()) stopRoutine(activeMissileCoroutine);
  activeMissileCoroutine.clear();
}

KESTRUNE_COMPONENT(AH64ApacheMissile, "AH64ApacheMissile", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
