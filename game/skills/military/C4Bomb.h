#pragma once
// A C4 charge: stuck onto a building by the C4 skill, it never goes off by itself; the
// skill's trigger fires it (Trigger). While placed, its light blinks (effects on only).
//
// Template: children "mainSprite", "signalSprite" (the light, required) and
// "explodePhysicsPos"; no body and no collider, so that it rides with the block it is
// parented under without changing that block's shape or mass.
#include "engine/core/Ref.h"
#include "game/skills/explosives/BombBase.h"

namespace Dovrel::Kestrune {

class C4Bomb : public BombBase {
 public:
  static inline float damageRadius = 2.5f;
  static inline float forceInBlock = 50;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{40, 70};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static constexpr float effectScale = 2;

  engine::Ref<engine::SpriteRenderer> signalSprite;

  // Explodes now, where the charge is, and shakes the camera.
  void Trigger();
  // Back to the pool, and back under the pool's holder (it may hang under a block).
  void disableThis() override;

 protected:
  void InitComponents() override;
  void OnActive() override;
  void onDisableEvent() override;
  // One blink of the light; it starts the next when its growth ends.
  void AnimationSignalSprite();

 private:
  void StopSignalTweens();
};

}  // namespace Dovrel::Kestrune
