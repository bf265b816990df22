#pragma once
// The explosion contract of everything that blows up: bombs (BombBase and its
// subclasses), and gas cylinders, petrol and fuel tanks on their own.
//
// An exploding object calls both on itself: first the physics (damage and push in a
// circle), then the picture.
#include <cstdint>

#include "engine/core/Math.h"
#include "game/core/PrefabsExplodeEffectName.h"

namespace Dovrel::Kestrune {

class IExplodeObj {
 public:
  virtual ~IExplodeObj() = default;

  // Damages the first `blocksAffectedCount` world objects found in the circle of
  // `damageRadius` around `pos` by a random amount in [dameToBlock.x, dameToBlock.y] and
  // gives every object found the speed `force` away from `pos`.
  virtual void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                               engine::Vec2 dameToBlock) = 0;
  // Shows the explosion effect `effectName` (randomExplode: one of the nine at random) at
  // `pos`, scaled by `_effectScale`.
  virtual void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) = 0;
};

}  // namespace Dovrel::Kestrune
