/*
 * Gives bombs their pooled life and their blast. A derived class calls Explode, which marks the
 * bomb as spent, plays the sound, damages and throws objects, shows an effect scaled to the blast
 * and despawns the node. Enabling the node again clears the mark. The selection methods at the end
 * tint and drag a bomb in the placement editor.
 */
#include "game/skills/explosives/BombBase.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

void PlayBombSound(audioEnum clip, float delay) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(clip, delay);
}

bool BombBase::IsTeleportGate(const Node* other) { return other && other->compareTag(TagAndLayerHolder::teleportGate); }

// For an upright bomb and a gate at (10, 20), up is (0, 1) and the bomb lands at (10, 15).
void BombBase::PlaceBehindGate(Vec2 _pos) { node()->setPosition(Vec3(_pos - node()->up() * 5, 0)); }

// ---- life cycle ----

void BombBase::onCreate() {
  InitComponents();
  SetCanApplyForceLayer();
}

void BombBase::onEnable() { OnActive(); }

void BombBase::onDisable() { onDisableEvent(); }

void BombBase::InitComponents() {
  explodePhysicsPos = HelperFuction::FindFirstChildWithName(node(), "explodePhysicsPos");
  Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite");
  mainSprite = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
  rb2 = node()->getComponent<engine::Body>();
}

// Runs on enabling, so a bomb taken from the pool again can explode again.
void BombBase::OnActive() { isExplode = false; }

void BombBase::SetCanApplyForceLayer() {
  // -1 stands for not yet looked up; a mask that is already set is kept.
  if (canApplyForceLayer == -1) canApplyForceLayer = TagAndLayerHolder::GetBombCanApplyForceLayers();
}

// ---- explosion ----

void BombBase::Explode(Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount, Vec2 dameToBlock,
                       PrefabsExplodeEffectName _effectName, Vec3 _effectScale) {
  // Set first, so that anything the blast triggers finds this bomb already spent. The despawn
  // comes last, after the steps that still work on the bomb.
  isExplode = true;
  PlayExplodeSound();
  IExplodePhysics(pos, damageRadius, force, blocksAffectedCount, dameToBlock);
  IExplodeEffect(pos, _effectName, EffectScaleForBlast(_effectName, _effectScale, damageRadius));
  disableThis();
}

// Width of an effect at scale 1, in units. 0 means unknown and makes EffectScaleForBlast leave the
// scale as it was given.
float BombBase::EffectDiameter(PrefabsExplodeEffectName effectName) {
  using E = PrefabsExplodeEffectName;
  if (effectName == E::AtomBombEffect) return 52;
  if (effectName == E::ClusterBombEffect) return 4;
  // randomExplode and the nine it picks from are listed in a row.
  const int i = static_cast<int>(effectName);
  // Relies on the enum order: a name inserted between these two would also count as 4 units wide.
  if (i >= static_cast<int>(E::randomExplode) && i <= static_cast<int>(E::RandomExplode9)) return 4;
  return 0;
}

Vec3 BombBase::EffectScaleForBlast(PrefabsExplodeEffectName effectName, Vec3 scale, float damageRadius) {
  const float diameter = EffectDiameter(effectName);
  // Written as a negated comparison so that NaN also returns the given scale.
  if (!(diameter > 0) || !(damageRadius > 0)) return scale;
  // The scale can only grow. A radius of 26 with the 52-unit atom effect gives 1, while a radius
  // of 6 with a 4-unit effect gives 3; a larger scale passed in is kept.
  const float cover = 2 * damageRadius / diameter;
  return {std::max(scale.x, cover), std::max(scale.y, cover), std::max(scale.z, cover)};
}

void BombBase::PlayExplodeSound() {
  PlayBombSound(engine::random().range(0, 2) == 1 ? audioEnum::MediumExplosion : audioEnum::HardExplosion);
}

void BombBase::IExplodePhysics(Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                               Vec2 dameToBlock) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  if (queryBuffers_.size() <= queryDepth_) queryBuffers_.resize(queryDepth_ + 1);
  // The depth picks the list, so a blast started from inside Damage fills a different list from
  // the one being walked here. The counter has to come down again on the way out.
  std::vector<engine::Collider*>& found = queryBuffers_[queryDepth_];
  ++queryDepth_;
  world->overlapCircleAll(pos, damageRadius, canApplyForceLayer, true, found);
  // In query order (creation order), not by distance. Removal is deferred to the end of
  // the frame, so the colliders stay valid while damage breaks their objects.
  int remaining = blocksAffectedCount;
  for (engine::Collider* collider : found) {
    auto* object = collider->node()->getComponent<ObjectBase>();
    if (!object) continue;
    // The count limits the damage, not the push: with 30 allowed and 40 objects found, 30 are
    // damaged and all 40 are thrown. Colliders without an ObjectBase do not use it up.
    if (remaining > 0) {
      object->Damage(engine::random().range(dameToBlock.x, dameToBlock.y));
      --remaining;
    }
    Vec2 away = (object->node()->position2() - pos).normalized();
    object->ISetVelocity(away * force);
  }
  --queryDepth_;
}

void BombBase::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName effectName, Vec3 _effectScale) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  // randomExplode is a request for one of several effects, so it goes to the random picker and not
  // to the lookup by name.
  const engine::Template* t = effectName == PrefabsExplodeEffectName::randomExplode ? pools.GetRandomExplodeEffect()
                                                                                    : pools.GetExplodeEffect(effectName);
  Node* effect = PoolManager::SpawnPool(t);
  if (!effect) return;
  effect->setPosition(Vec3(pos, 0));
  effect->setParent(pools.effectHolder());
  effect->setLocalScale(_effectScale);
  effect->setActive(true);

  // The camera's depth is read once and then kept; until a main camera exists, the next effect
  // tries again.
  if (!isGetCameraPos) {
    if (auto* cam = engine::Camera::main()) {
      cameraZPos = cam->node()->position().z;
      isGetCameraPos = true;
    }
  }
  --explodeLayerByPos;
  // Each effect lies 0.1 nearer the camera than the one before. With the camera at z -10 the
  // depths run down to -10, and the step after that starts over at 0.
  if (explodeLayerByPos / 10.0f < cameraZPos) explodeLayerByPos = 0;
  effect->setPosition(Vec3(pos, explodeLayerByPos / 10.0f));
}

// ---- pool ----

void BombBase::disableThis() { PoolManager::Despawn(node(), true); }

void BombBase::Despawn() { PoolManager::Despawn(node(), true); }

// ---- placement editor ----

void BombBase::IOnSelecting() {
  if (!mainSprite) return;
  // IOnEndSelecting puts this colour back, so the two calls belong in pairs.
  colorBeforeSelecting = mainSprite->color;
  mainSprite->color = kSelectingColor;
}

void BombBase::IOnDraging(Vec2 _deltaPos) {
  Vec3 p = node()->position();
  node()->setPosition(Vec3(p.x + _deltaPos.x, p.y + _deltaPos.y, p.z));
}

void BombBase::IOnEndSelecting() {
  if (mainSprite) mainSprite->color = colorBeforeSelecting;
  // Dragging moves only the node, so the body is brought to the final position here.
  if (rb2) rb2->setPosition(node()->position2());
}

}  // namespace Dovrel::Kestrune
