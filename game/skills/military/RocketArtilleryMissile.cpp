/*
 * Flies one salvo rocket from launch to its return to the pool. LaunchThis shows the rocket, makes
 * its body dynamic and starts ActiveMissileAuto, which arms the contact handler after a delay and
 * sets the rocket off itself if nothing was hit. Contact and timeout both go through ExplodeHere,
 * with isExplode keeping the second from following the first. disableThis freezes and hides the
 * rocket, and WailForTrailClear passes control to BombBase::disableThis once the trail has had
 * time to fade.
 */
#include "game/skills/military/RocketArtilleryMissile.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void RocketArtilleryMissile::InitComponents() {
  BombBase::InitComponents();
  engine::Node* smoke = HelperFuction::FindFirstChildWithName(node(), "tailSmoke");
  tailSmoke = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
  // The value is static, and 0 means not measured yet. A rocket without tail smoke leaves it at 0,
  // so the next one tries again.
  if (trailLifeTime == 0 && tailSmoke) trailLifeTime = tailSmoke->startLifetimeMax();
}

void RocketArtilleryMissile::LaunchThis(Vec2 force) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::RocketArtillery, 0);
  node()->setActive(true);
  SetFlying(true);
  if (rb2) {
    rb2->setType(engine::BodyType::Dynamic);
    rb2->setVelocity(force);
    rb2->setAngularVelocity(0);
  }
  node()->setRotation(HelperFuction::GetQuaternionFromDirection(force));
  // A timer left from an earlier launch would arm or explode this flight too early.
  if (activeMissileCoroutine.valid()) stopRoutine(activeMissileCoroutine);
  activeMissileCoroutine = startRoutine(ActiveMissileAuto());
}

void RocketArtilleryMissile::SetFlying(bool on) {
  if (mainSprite) mainSprite->visible = on;
  if (engine::Collider* c = node()->getComponent<engine::Collider>()) c->setEnabled(on);
  if (!tailSmoke) return;
  if (on && GameManager::effectIsOn()) {
    tailSmoke->clear();
    tailSmoke->play();
  } else {
    tailSmoke->stop();
  }
}

engine::Routine RocketArtilleryMissile::ActiveMissileAuto() {
  canExplodeOnContact = false;
  if (rb2) rb2->setType(engine::BodyType::Dynamic);
  co_await engine::wait(timeActiveFromLaunch * engine::random().range(0.9f, 1.4f));
  canExplodeOnContact = true;
  // The random factor stretches only the arming wait, so with the default values the timeout comes
  // 0.9 + 9 = 9.9 to 1.4 + 9 = 10.4 s after launch.
  co_await engine::wait(lifeTime - timeActiveFromLaunch);
  activeMissileCoroutine.clear();
  // A rocket that times out explodes without shaking the camera; a contact passes true.
  if (!isExplode) ExplodeHere(false);
}

// At 0.5 units per second or less the rocket keeps its last rotation, as the direction of so small
// a velocity is unsteady.
void RocketArtilleryMissile::onPhysicsStep() {
  // Nose along the flight.
  if (!isExplode && rb2 && rb2->isDynamic() && rb2->velocity().length() > 0.5f)
    rb2->setRotation(HelperFuction::GetQuaternionFromDirection(rb2->velocity()));
}

void RocketArtilleryMissile::onContactBegin(const engine::Contact&) {
  if (!canExplodeOnContact || isExplode) return;
  ExplodeHere(true);
}

void RocketArtilleryMissile::ExplodeHere(bool shake) {
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
  if (shake && CameraManager::instance) CameraManager::instance->ShakeByArtilleryMissile();
}

void RocketArtilleryMissile::disableThis() {
  canExplodeOnContact = false;
  if (rb2) rb2->setType(engine::BodyType::Static);
  SetFlying(false);
  startRoutine(WailForTrailClear());
}

engine::Routine RocketArtilleryMissile::WailForTrailClear() {
  co_await engine::wait(trailLifeTime);
  BombBase::disableThis();
}

void RocketArtilleryMissile::ITeleport(Vec2 _pos) { node()->setPosition(engine::Vec3(_pos, 0)); }

void RocketArtilleryMissile::onDisableEvent() {
  if (activeMissileCoroutine.valid()) stopRoutine(activeMissileCoroutine);
  activeMissileCoroutine.clear();
  stopAllRoutines();
}

KESTRUNE_COMPONENT(RocketArtilleryMissile, "RocketArtilleryMissile", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
