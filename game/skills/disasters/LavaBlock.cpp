/*
 * Carries a thrown block from activation to its return to the pool. LifeAuto arms the collider
 * after a delay and despawns a block that outlives its time; a contact explodes it instead.
 * disableThis then freezes and hides the block, and WaitForTrail holds back the base class's own
 * disabling until the trail particles are gone. OnActive and LifeAuto undo that hiding when the
 * pooled block is used again.
 */
#include "game/skills/disasters/LavaBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr int kTrailCheckFrames = 3;
}  // namespace

void LavaBlock::InitComponents() {
  BombBase::InitComponents();
  cl2 = node()->getComponent<engine::Collider>();
  if (Node* trail = HelperFuction::FindFirstChildWithName(node(), "fireTrail"))
    fireTrail = trail->getComponent<engine::ParticleSystem>();
}

void LavaBlock::OnActive() {
  BombBase::OnActive();
  // disableThis left the body kinematic, so a reused block has to be made dynamic again in order
  // to fly.
  if (rb2) rb2->setType(engine::BodyType::Dynamic);
  lifeRoutine = startRoutine(LifeAuto());
}

engine::Routine LavaBlock::LifeAuto() {
  if (GameManager::effectIsOn() && fireTrail) fireTrail->play();
  if (mainSprite) mainSprite->setEnabled(true);
  if (cl2) cl2->setEnabled(false);
  co_await engine::wait(timeActiveFromActive);
  if (cl2) cl2->setEnabled(true);
  // The first wait counts toward the lifetime: 0.3 s unarmed, then 9.7 s more.
  co_await engine::wait(lifeTime - timeActiveFromActive);
  // Cleared before the despawn, so that onDisableEvent doesn't stop the routine it is called from.
  lifeRoutine.clear();
  // Back to the pool rather than only switched off, so that the pool can hand it out again.
  PoolManager::Despawn(node(), true);
}

void LavaBlock::onContactBegin(const engine::Contact& contact) {
  if (isExplode) return;
  const Vec2 from = -contact.relativeVelocity;
  // Must be set before Explode, as IExplodeEffect turns the splash by this angle. A reversed
  // velocity of (0, 10) gives 90 degrees and a splash rotated to 180.
  collisionAngle = std::atan2(from.y, from.x) * kRadToDeg;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          Vec3(1, 1, 1));
  if (CameraManager* camera = CameraManager::instance.get()) camera->ShakeByBombingB29();
}

void LavaBlock::Explode(Vec2 pos, float radius, float force, int32_t count, Vec2 damage,
                        PrefabsExplodeEffectName _effectName, Vec3 _effectScale) {
  BombBase::Explode(pos, radius, force, count, damage, _effectName, _effectScale);
  if (engine::random().range(0, 4) == 0) BurnAround();
}

void LavaBlock::BurnAround() {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(node()->position2(), damageRadius, canApplyForceLayer, true, hits_);
  // The limit counts colliders, not burning objects: with 7 hits only the first 4 are looked at,
  // and one without an ObjectBase still takes up a place.
  const size_t n = std::min(hits_.size(), static_cast<size_t>(BURN_COUNT));
  for (size_t i = 0; i < n; ++i)
    if (auto* o = hits_[i]->node()->getComponent<ObjectBase>()) o->IStartBurn();
}

// Sets position and rotation before the effect is activated; the scale argument is ignored.
void LavaBlock::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName name, Vec3) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* effect = PoolManager::SpawnPool(pools.GetExplodeEffect(name));
  if (!effect) return;
  effect->setPosition(Vec3(pos, 0));
  effect->setRotation(collisionAngle + 90);
  effect->setParent(pools.effectHolder());
  effect->setActive(true);
}

void LavaBlock::disableThis() {
  // The life routine ends first, or it could despawn the block while the trail is still fading.
  if (lifeRoutine.valid()) stopRoutine(lifeRoutine);
  lifeRoutine.clear();
  if (rb2) {
    rb2->setType(engine::BodyType::Kinematic);
    rb2->setVelocity({});  // the hidden block stays where it hit while its trail fades
    rb2->setAngularVelocity(0);
  }
  if (cl2) cl2->setEnabled(false);
  if (mainSprite) mainSprite->setEnabled(false);
  if (!GameManager::effectIsOn() || !fireTrail) {
    BombBase::disableThis();
    return;
  }
  fireTrail->stop();
  trailRoutine_ = startRoutine(WaitForTrail());
}

// Looks every third frame whether particles are left, and also ends if the trail itself has gone.
engine::Routine LavaBlock::WaitForTrail() {
  while (fireTrail && fireTrail->isAlive()) co_await engine::frames(kTrailCheckFrames);
  trailRoutine_.clear();
  BombBase::disableThis();
}

void LavaBlock::onDisableEvent() {
  BombBase::onDisableEvent();
  if (lifeRoutine.valid()) stopRoutine(lifeRoutine);
  lifeRoutine.clear();
  trailRoutine_.clear();  // routines stop with the node
}

KESTRUNE_COMPONENT(LavaBlock, "LavaBlock", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
