/*
 * Flies one missile from cold launch to blast through two cooperating halves. LaunchAuto is a
 * timed routine that moves through the stages, sets the body's drag and gravity, and writes
 * deadlines and flags. onPhysicsStep reads those on each physics step and turns them into forces
 * along the nose and a limited turn toward the target. Missiles are reused from a pool, so a
 * launch resets the flight state first, and disabling or ending the selection stops the routine
 * and clears the forces.
 */
#include "game/skills/military/K300PBastionMissile.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

// These strings go into the scenario dump as "stage". A new stage needs a case here, or it is
// dumped as an empty string.
const char* nameOf(K300PBastionMissile::Stage s) {
  using S = K300PBastionMissile::Stage;
  switch (s) {
    case S::idle: return "idle";
    case S::coldLaunch: return "coldLaunch";
    case S::ignition: return "ignition";
    case S::climb: return "climb";
    case S::pitchOver: return "pitchOver";
    case S::counterTorque: return "counterTorque";
    case S::lidOff: return "lidOff";
    case S::mainEngine: return "mainEngine";
    case S::falling: return "falling";
  }
  return "";
}

// Gives null when the child or its particle system is absent; Play accepts that null, while code
// that moves an effect's node has to check for it.
engine::ParticleSystem* K300PBastionMissile::Effect(const char* name) const {
  Node* n = HelperFuction::FindFirstChildWithName(node(), name);
  return n ? n->getComponent<engine::ParticleSystem>() : nullptr;
}

void K300PBastionMissile::InitComponents() {
  BombBase::InitComponents();
  wings = HelperFuction::FindFirstChildWithName(node(), "wings");
  missileRb2 = node()->getComponent<engine::Body>();
  lidPos = HelperFuction::FindFirstChildWithName(node(), "lid");
  lidSprite = lidPos ? lidPos->getComponent<engine::SpriteRenderer>() : nullptr;
  launchEffect = Effect("launchEffect");
  launchEffect2 = Effect("launchEffect2");
  balanceEffect1 = Effect("balanceEffect1");
  balanceEffect2 = Effect("balanceEffect2");
  cl2 = node()->getComponent<engine::Collider>();
}

void K300PBastionMissile::Play(engine::ParticleSystem* p) {
  if (p && GameManager::effectIsOn()) p->play();
}

// Both effects are looked up by name again instead of swapping the two fields. A swap would add up
// over the launches of a reused missile, while this gives the same result for the same direction
// every time.
void K300PBastionMissile::ConvertBalanceEffectBaseMoveDirection() {
  engine::ParticleSystem* one = Effect("balanceEffect1");
  engine::ParticleSystem* two = Effect("balanceEffect2");
  balanceEffect1 = moveToLeft ? two : one;
  balanceEffect2 = moveToLeft ? one : two;
}

// The missile must already stand at its start point, because the side is chosen by comparing the
// target's x with the node's own: from x = 10, a target at x = 4 sets moveToLeft.
void K300PBastionMissile::Launch(Vec2 _attackPos) {
  attackPos = _attackPos;
  moveToLeft = _attackPos.x < node()->position2().x;
  ConvertBalanceEffectBaseMoveDirection();
  startRoutine(LaunchAuto(_attackPos));
}

// Counted from launch, the waits put ignition at 0.3 s, climb at 0.5, pitch-over at 1.48,
// counter-torque at 2.28, lid-off at 3.58, the main engine at 4.18 and the timed blast at 8.18 s.
engine::Routine K300PBastionMissile::LaunchAuto(Vec2 target) {
  attackPos = target;
  engine::Body* body = missileRb2.get();
  const float side = moveToLeft ? -1.0f : 1.0f;
  const float yaw = moveToLeft ? 90.0f : -90.0f;

  // 1. Cold launch.
  stage = Stage::coldLaunch;
  // A reused missile can still be armed from its last flight, and would then explode on contact as
  // it leaves the launcher.
  canExplodeInContact = false;
  StopForces();
  if (body) {
    body->setType(engine::BodyType::Dynamic);
    body->setVelocity({});
    body->setAngularVelocity(0);
    body->setLinearDrag(0.5f);
    body->setGravityScale(2);
  }
  if (wings) wings->setActive(false);
  if (lidSprite) lidSprite->visible = true;
  if (body) body->setVelocity({0, COLD_LAUNCH_SPEED});
  co_await engine::wait(0.3);

  // 2. Ignition.
  stage = Stage::ignition;
  if (wings) wings->setActive(true);
  Play(launchEffect.get());
  // onPhysicsStep pushes until this moment, so the ignition force covers 0.15 s of the 0.2 s
  // stage.
  mainForceUntil_ = engine::time().now() + 0.15f;
  Play(balanceEffect1.get());
  Play(balanceEffect2.get());
  co_await engine::wait(0.2);

  // 3. Climb.
  stage = Stage::climb;
  // The climb force outlasts its stage: it runs from 0.5 s to 3.0 s, well into the counter-torque
  // stage.
  flyForce1Until_ = engine::time().now() + 2.5f;
  co_await engine::wait(0.18);

  // 4.
  Play(balanceEffect1.get());
  Play(balanceEffect2.get());
  co_await engine::wait(0.8);

  // 5. Pitch over toward the target.
  stage = Stage::pitchOver;
  // The push acts at the effect's node rather than at the centre of mass, so it can turn the body
  // as well as move it; side mirrors it for a target on the left.
  if (body && balanceEffect1)
    body->addForceAtPosition(node()->right() * (PITCH_FORCE * side), balanceEffect1->node()->position2());
  if (balanceEffect1) {
    balanceEffect1->node()->setLocalEuler({50, yaw, 0});
    Play(balanceEffect1.get());
  }
  // 2.7 s equals the waits up to the main engine (0.8 + 1 + 0.3 + 0.6), so steering ends about
  // when that engine lights. At 40 degrees per second the missile can turn at most about 108
  // degrees.
  lookAtUntil_ = engine::time().now() + 2.7f;
  co_await engine::wait(0.8);

  // 6. Counter-torque, and the missile floats.
  stage = Stage::counterTorque;
  if (balanceEffect1) {
    balanceEffect1->node()->setLocalEuler({0, yaw, 0});
    Play(balanceEffect1.get());
  }
  Play(balanceEffect2.get());
  if (body) {
    // The two pushes are equal and opposite, so together they add torque but no net force. Since
    // the effects trade places for a leftward flight, the torque reverses with the direction.
    if (balanceEffect1) body->addForceAtPosition(node()->right() * PITCH_FORCE, balanceEffect1->node()->position2());
    if (balanceEffect2) body->addForceAtPosition(node()->right() * -PITCH_FORCE, balanceEffect2->node()->position2());
    body->setGravityScale(0.1f);
    body->setLinearDrag(5);
  }
  co_await engine::wait(1);

  // 7.
  Play(balanceEffect2.get());
  if (body) body->setAngularVelocity(std::clamp(body->angularVelocity(), -20.0f, 20.0f));
  co_await engine::wait(0.3);

  // 8. Lid off.
  stage = Stage::lidOff;
  UnscrewTheLid();
  co_await engine::wait(0.6);

  // 9. Main engine: armed.
  stage = Stage::mainEngine;
  flyForce2_ = true;
  Play(launchEffect2.get());
  // From here onTriggerBegin may set off the blast; earlier overlaps are ignored.
  canExplodeInContact = true;
  // If nothing is touched in this time, the missile explodes where it is, without the camera
  // shake.
  co_await engine::wait(ARMED_SECONDS);

  // 10.
  if (!isExplode) ExplodeHere(false);
}

void K300PBastionMissile::onPhysicsStep() {
  engine::Body* body = missileRb2.get();
  if (!body || isExplode) return;
  const float now = engine::time().now();
  // The nose is read anew on each step, so the thrust follows the missile as it turns.
  const Vec2 nose = node()->up();
  if (now < mainForceUntil_) body->addForce(nose * IGNITION_FORCE);
  if (now < flyForce1Until_) body->addForce(nose * CLIMB_FORCE);
  if (flyForce2_) body->addForce(nose * MAIN_FORCE);
  if (now < lookAtUntil_) {
    const float want = HelperFuction::GetQuaternionFromDirection(attackPos - node()->position2()) - 90;
    // The remainder lies within -180 to 180, which picks the shorter way round: wanting 170 at
    // rotation -170 gives 340, which becomes -20.
    float diff = std::remainder(want - body->rotation(), 360.0f);
    const float step = TURN_RATE * engine::Time::kFixedStep;
    diff = std::clamp(diff, -step, step);
    body->setRotation(body->rotation() + diff);
  }
}

void K300PBastionMissile::UnscrewTheLid() {
  PoolManager* pools = PoolManager::instance.get();
  Node* lid = pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::K300PBastionLid)) : nullptr;
  // A lid can only exist when pools does, so pools needs no second check inside. When no lid is
  // spawned, the sound still plays and the missile's own lid is still hidden.
  if (lid && lidPos) {
    lid->setParent(pools->skillObjHolder());
    lid->setActive(true);
    lid->setPosition(engine::Vec3(lidPos->position2(), 0));
    lid->setRotation(lidPos->rotation());
    if (auto* b = lid->getComponent<engine::Body>()) {
      b->setAngularVelocity(0);
      b->setVelocity(lidPos->up() * LID_SPEED);
    }
  }
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::RocketArtillery, 0);
  if (lidSprite) lidSprite->visible = false;
}

void K300PBastionMissile::onTriggerBegin(engine::Collider& other) {
  if (!canExplodeInContact || isExplode || IsTeleportGate(other.node())) return;
  ExplodeHere(true);
}

void K300PBastionMissile::ExplodeHere(bool shake) {
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
  if (shake && CameraManager::instance) CameraManager::instance->ShakeByAtomBomb();
}

// Zero deadlines lie in the past, so the next physics step adds no force and no turn.
void K300PBastionMissile::StopForces() {
  mainForceUntil_ = flyForce1Until_ = lookAtUntil_ = 0;
  flyForce2_ = false;
}

// Turns the missile into a falling bomb at whatever stage it has reached. The routine has to stop
// first, or its next step would change the stage, drag and gravity set here. It is armed at once
// and explodes on the next contact.
void K300PBastionMissile::IOnEndSelecting() {
  BombBase::IOnEndSelecting();
  stopAllRoutines();
  engine::killTweensOf(node());
  StopForces();
  stage = Stage::falling;
  canExplodeInContact = true;
  if (engine::Body* body = missileRb2.get()) {
    body->setVelocity({});
    body->setAngularVelocity(0);
    body->setType(engine::BodyType::Dynamic);
    body->setLinearDrag(0.1f);
    body->setGravityScale(7);
  }
}

// Keeps a missile that goes inactive from resuming its old flight when it is used again.
void K300PBastionMissile::onDisableEvent() {
  stopAllRoutines();
  StopForces();
  stage = Stage::idle;
}

KESTRUNE_COMPONENT(K300PBastionMissile, "K300PBastionMissile", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
