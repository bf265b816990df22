/*
 * Runs a rock's flight as a routine and takes the rock out of play in two steps. StartLife starts
 * LifeRoutine, which waits out the collider delay, tests for ground, and ends in LandedInGround
 * or, after the rest of the life, in LifeEnded. disableThis halts and hides the rock at once, but
 * while trail particles live it leaves the last step, BombBase::disableThis, to
 * ReturnWhenTrailEnds. Both routines clear their own handle before that closing call, so it
 * already sees them as finished.
 */
#include "game/skills/disasters/MeteoriteBase.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/world/DigInGround.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

void MeteoriteBase::InitComponents() {
  BombBase::InitComponents();
  cl2 = node()->getComponent<engine::Collider>();
  engine::Node* trail = HelperFuction::FindFirstChildWithName(node(), "fireTrail");
  fireTrail = trail ? trail->getComponent<engine::ParticleSystem>() : nullptr;
  if (!rb2 || !cl2) engine::logError("%s: \"%s\" needs a body and a collider", kind_, node()->name().c_str());
}

void MeteoriteBase::StartLife() {
  // Without this a relaunch would leave two life routines running, and the older one would end the
  // new flight early.
  if (lifeRoutine.valid()) stopRoutine(lifeRoutine);
  lifeRoutine = startRoutine(LifeRoutine());
}

engine::Routine MeteoriteBase::LifeRoutine() {
  if (GameManager::effectIsOn() && fireTrail) fireTrail->play();
  if (mainSprite) mainSprite->setEnabled(true);
  if (cl2) cl2->setEnabled(false);
  if (rb2) rb2->setType(engine::BodyType::Dynamic);
  co_await engine::wait(timing_.colliderDelay);
  const DigInGround* ground = DigInGround::instance.get();
  if (ground && ground->IsInsideGround(node()->position2())) {
    lifeRoutine.clear();
    LandedInGround();
    co_return;
  }
  if (cl2) cl2->setEnabled(true);
  // The life counts from the launch, so the delay already spent is taken off: 10 - 0.15 = 9.85 s
  // for MeteoriteBlock.
  co_await engine::wait(timing_.lifeTime - timing_.colliderDelay);
  lifeRoutine.clear();
  LifeEnded();
}

void MeteoriteBase::disableThis() {
  if (rb2) {
    rb2->setType(engine::BodyType::Kinematic);
    rb2->setVelocity({});
    rb2->setAngularVelocity(0);
  }
  if (cl2) cl2->setEnabled(false);
  if (mainSprite) mainSprite->setEnabled(false);
  if (!GameManager::effectIsOn() || !fireTrail || !node()->activeInHierarchy()) {
    BombBase::disableThis();
    return;
  }
  fireTrail->stop();
  // A repeated call during the wait keeps the routine already running.
  if (!trailWait_.valid()) trailWait_ = startRoutine(ReturnWhenTrailEnds());
}

engine::Routine MeteoriteBase::ReturnWhenTrailEnds() {
  while (fireTrail && fireTrail->isAlive()) co_await engine::frames(timing_.trailPollFrames);
  trailWait_.clear();
  BombBase::disableThis();
}

void MeteoriteBase::onDisableEvent() {
  // A trailWait_ left valid would keep disableThis from starting the wait in the rock's next use.
  lifeRoutine.clear();
  trailWait_.clear();
}

void MeteoriteBase::ShowRockBurst(PrefabsSkillName name, engine::Vec2 pos, float angle) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* effect = PoolManager::SpawnPool(pools.GetSkillPrefabs(name));
  if (!effect) return;
  effect->setPosition(engine::Vec3(pos, 0));
  effect->setRotation(angle);
  effect->setParent(pools.effectHolder());
  effect->setActive(true);
}

}  // namespace Dovrel::Kestrune
