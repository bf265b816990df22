/*
 * Drives one rocket through launch, powered flight and hiding. SpawnBullet restores what
 * disableThis switched off and gives the first push; onPhysicsStep adds thrust after MOTOR_DELAY,
 * and onUpdate ends the flight at FLIGHT_TIME. Collisions and triggers both go to Hit, which
 * explodes the rocket. wailForSmokeClears marks a finished rocket and turns off thrust, expiry and
 * hits while WailForSmokeClear waits to return the node to the pool.
 */
#include "game/skills/military/RpgBullet.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void RpgBullet::InitComponents() {
  BombBase::InitComponents();
  engine::Node* trail = HelperFuction::FindFirstChildWithName(node(), "smokeTrail");
  smokeTrail = trail ? trail->getComponent<engine::ParticleSystem>() : nullptr;
  cl2 = node()->getComponent<engine::Collider>();
}

void RpgBullet::SpawnBullet() {
  if (cl2) cl2->setEnabled(true);
  wailForSmokeClears = false;
  if (mainSprite) mainSprite->node()->setActive(true);
  if (smokeTrail) {
    smokeTrail->clear();
    smokeTrail->emissionEnabled = true;
    smokeTrail->play();
  }
  if (rb2) {
    // The launcher places the node, so the body takes its pose from there. Clearing both
    // velocities keeps a reused rocket from adding its last flight's motion to the new impulse.
    rb2->setPosition(node()->position2());
    rb2->setRotation(node()->rotation());
    rb2->setVelocity({});
    rb2->setAngularVelocity(0);
    rb2->addImpulse(node()->right() * initialForce);
  }
  activeTime = engine::time().now();
  PlayBombSound(audioEnum::MissileFly, 0.5f);
}

void RpgBullet::onPhysicsStep() {
  if (wailForSmokeClears || !rb2) return;
  if (engine::time().now() - activeTime <= MOTOR_DELAY) return;
  const Vec2 v = rb2->velocity();
  // Thrust follows the current flight direction, so a deflected rocket speeds up along its new
  // path; one that is almost still uses its right axis.
  const Vec2 along = v.length() > 1e-4f ? v.normalized() : node()->right();
  rb2->setVelocity(v + along * (acceleration * engine::Time::kFixedStep));
}

void RpgBullet::onUpdate() {
  if (wailForSmokeClears) return;
  if (engine::time().now() - activeTime >= FLIGHT_TIME) disableThis();
}

void RpgBullet::onContactBegin(const engine::Contact& contact) { Hit(contact.otherNode); }

void RpgBullet::onTriggerBegin(engine::Collider& other) { Hit(other.node()); }

void RpgBullet::Hit(const engine::Node* other) {
  // A finished or exploded rocket ignores further contacts, so one flight counts as one explosion.
  // Gates are ignored so that the rocket can pass through them.
  if (wailForSmokeClears || isExplode || IsTeleportGate(other)) return;
  ++explosions;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1.5f, 1.5f, 1.5f));
  if (CameraManager::instance) CameraManager::instance->ShakeByTimeBomb();
}

void RpgBullet::disableThis() {
  if (cl2) cl2->setEnabled(false);
  wailForSmokeClears = true;
  if (rb2) rb2->setVelocity({});
  if (mainSprite) mainSprite->node()->setActive(false);
  if (smokeTrail) smokeTrail->stop();
  startRoutine(WailForSmokeClear());
}

// Checks every third frame whether smoke is left; a rocket without a trail goes back at once.
engine::Routine RpgBullet::WailForSmokeClear() {
  while (smokeTrail && smokeTrail->isAlive()) co_await engine::frames(3);
  PoolManager::Despawn(node(), true);
}

void RpgBullet::ITeleport(Vec2 _pos) { node()->setPosition(engine::Vec3(_pos + node()->right() * 3, 0)); }

KESTRUNE_COMPONENT(RpgBullet, "RpgBullet", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
