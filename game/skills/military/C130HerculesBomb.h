#pragma once
// A bomb of the C-130's stick: thrown toward the target at 70 units per second, it
// explodes on its first contact (teleport gates aside), one time in six with a bigger
// blast. Template: a dynamic body, a collider, "mainSprite" (nose toward -x),
// "explodePhysicsPos".
#include "game/skills/explosives/BombBase.h"

namespace Dovrel::Kestrune {

class C130HerculesBomb : public BombBase {
 public:
  static inline float damageRadius = 1.8f;
  static inline float forceInBlock = 80;
  static inline int32_t blocksAffectedCount = 7;
  static inline engine::Vec2 dameToBlock{40, 70};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static constexpr float BIG_RADIUS = 1.85f, BIG_FORCE = 1.5f;

 protected:
  void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace Dovrel::Kestrune
