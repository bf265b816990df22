/*
 * Carries a world object from creation through damage and burning to being disabled. onCreate
 * fills the health and finds the parts; IStartBurn darkens the sprite, hangs a pooled flame on the
 * node and enters the object in the burning manager's lists, and onDisable takes these back. Fire
 * passes on when ITryFireSpear calls IStartBurn on a neighbour. The layer mask, query buffer and
 * fire-rate counters are static, so one object's call changes what the others see.
 */
#include "game/world/ObjectBase.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStatics.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/fire/BurningObjectManager.h"
#include "game/map/DataBlock.h"

namespace Dovrel::Kestrune {

using engine::Node;

void ObjectBase::onCreate() {
  health_ = maxHealth;
  // -1 means the shared mask has not been fetched yet; objects created later reuse it.
  if (spearFireLayer == -1) spearFireLayer = TagAndLayerHolder::GetObjectBaseSpearFireLayers();
  auto fire = DataBlock::blockCanSpearFire.find(ID);
  if (fire != DataBlock::blockCanSpearFire.end()) canSpearFire = fire->second;
  GetAllComponents();
  InitIndex();
}

void ObjectBase::GetAllComponents() {
  burnEffectPos = HelperFuction::FindFirstChildWithName(node(), "burnEffectPos");
  burnable_ = static_cast<bool>(burnEffectPos);
  rb2 = node()->getComponent<engine::Body>();
  cl2 = node()->getComponent<engine::Collider>();
  Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite");
  mainSprite = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
}

void ObjectBase::InitIndex() { ++objectIndex; }

void ObjectBase::onEnable() {
  if (mainSprite) mainSprite->color = engine::Color::white();
  isDead = false;
}

void ObjectBase::onDisable() {
  isSpeared = false;
  // The pooled flame leaves this node before it is despawned, so it does not stay a child of an
  // object that is going away. Clearing the handle makes the next burn take a new one.
  if (burnEffect) {
    Node* effect = burnEffect->node();
    if (PoolManager::instance && PoolManager::instance->effectHolder())
      effect->setParent(PoolManager::instance->effectHolder());
    PoolManager::Despawn(effect, false);
    burnEffect.reset();
  }
  if (isBurning) {
    isBurning = false;
    // The burn tween runs for 7.5 seconds on a raw sprite pointer; left alive, it would go on
    // darkening the sprite after onEnable has made it white.
    if (mainSprite) engine::killTweensOf(mainSprite.get());
    RemoveFromBurningManager();
  }
  stopAllRoutines();
}

void ObjectBase::Damage(float _dame) {
  // An object already at 0 ignores further blows, so Dead does not run again. With 10 health left,
  // a blow of 15 gives -5, which is set to 0 before Dead is called.
  if (health_ <= 0) return;
  health_ -= _dame;
  if (health_ <= 0) {
    health_ = 0;
    Dead();
  }
}

void ObjectBase::Dead() { isDead = true; }

void ObjectBase::SetVelocityToDynamic() {
  if (rb2) rb2->setType(engine::BodyType::Dynamic);
}

void ObjectBase::IAddVelocityForce(engine::Vec2 force) {
  if (rb2) rb2->addForce(force);
}

void ObjectBase::ISetVelocity(engine::Vec2 force) {
  if (rb2) rb2->setVelocity(force);
}

void ObjectBase::ISetAngularForce(float force) {
  if (rb2) rb2->setAngularVelocity(force);
}

// The qualified call bypasses a subclass's Damage override, so whatever that override adds to a
// blow does not happen for fire.
void ObjectBase::IDamageByFire(float _dame) { ObjectBase::Damage(_dame); }

void ObjectBase::IStartBurn() {
  // A second start while burning would add the object to the manager again and begin another
  // colour tween.
  if (isBurning || !node()->activeInHierarchy()) return;
  IBurnBlackSprite();
  isBurning = true;
  IStartBurnEffect();
  AddToBurningManager();
  if (AudioManager* audio = expectInstance<AudioManager>("ObjectBase", "AudioManager")) audio->PlayFireSpearSound();
}

// Skipped while no burning manager is registered.
void ObjectBase::AddToBurningManager() {
  if (BurningObjectManager* fire = BurningObjectManager::instance.get()) {
    fire->AddObjectBurning(this);
    fire->AddObjectSprearFire(this);
  }
}

void ObjectBase::RemoveFromBurningManager() {
  if (BurningObjectManager* fire = BurningObjectManager::instance.get()) fire->RemoveObjectBurning(this);
}

void ObjectBase::IBurnBlackSprite() {
  if (!mainSprite) return;
  engine::SpriteRenderer* sprite = mainSprite.get();
  engine::tweenColor(
      sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
      GameManager::spriteBurnColor, 7.5f);
}

void ObjectBase::IStartBurnEffect() {
  // With fire effects off the object still counts as burning; only the flame is left out.
  if (!burnable_ || !burnEffectPos || !GameManager::fireIsOn()) return;
  if (!burnEffect) {
    if (!PoolManager::instance) return;
    Node* effect = PoolManager::SpawnPool(
        PoolManager::instance->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::FireBurnBuilding));
    if (!effect) return;
    auto* ps = effect->getComponent<engine::ParticleSystem>();
    if (!ps) {
      // Without a particle system the spawned node is of no use, so it goes back to the pool
      // instead of being left behind.
      PoolManager::Despawn(effect, true);
      return;
    }
    effect->setParent(burnEffectPos.get(), false);
    effect->setLocalPosition(engine::Vec3(0, 0, 0));
    effect->setLocalEuler(engine::Vec3(0, 0, 0));
    effect->setLocalScale(1.0f);
    if (mainSprite) {
      ps->setShapeSprite(mainSprite.get());
      // A prefab set to fill the sprite's area keeps that shape; any other emits from its outline.
      if (ps->shape != engine::ParticleShape::SpriteArea) ps->shape = engine::ParticleShape::SpriteOutline;
    }
    burnEffect = ps;
  }
  burnEffect->node()->setActive(true);
  burnEffect->play();
}

bool ObjectBase::ICheckFireSpearable() { return canSpearFire && !isSpeared; }

int ObjectBase::ITryFireSpear() {
  if (!canSpearFire || isSpeared) return 0;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return remainSpear;
  // The result goes into the shared buffer, so it holds only until the next object's query.
  world->overlapCircleAll(node()->position2(), 3, spearFireLayer, true, blockBurn);
  for (engine::Collider* c : blockBurn) {
    Node* n = c->node();
    if (!n->activeInHierarchy()) continue;
    auto* other = n->getComponent<ObjectBase>();
    if (!other || other == this || other->isBurning) continue;
    other->IStartBurn();
    // Each call lights at most one neighbour. From 2, the first success returns 1 and the second
    // returns 0 and sets isSpeared, which ends spreading; a call that finds no one to light leaves
    // the count alone.
    if (--remainSpear <= 0) isSpeared = true;
    return remainSpear;
  }
  return remainSpear;
}

void ObjectBase::ISlowDownTheSpreadOfFire() {
  GameStatics::ResetIfClockWentBack();
  float t = engine::time().now();
  if (t < lastTimeSpear + 0.05f) {
    // Counts calls less than 0.05 seconds after the previous one. The 31st such call resets the
    // count and stores a time 0.4 to 0.6 seconds ahead; a longer gap does not clear the count.
    if (++burningTooFastCount > 30) {
      burningTooFastCount = 0;
      delayTimeSpearWhenBurnTooFast = t + engine::random().range(0.4f, 0.6f);
    }
  }
  lastTimeSpear = t;
}

engine::Routine ObjectBase::IBurnAuto() { co_await engine::wait(engine::random().range(1.4f, 4.0f)); }

KESTRUNE_COMPONENT(ObjectBase, "ObjectBase", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
