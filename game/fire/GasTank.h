#pragma once
// A car's fuel tank: a car part that takes ten times the fire damage, so it goes off at
// the first fire tick after its car catches fire. When it dies its car is damaged (and
// burns), then OilExplode, a blast with the tank's own values around the tank that
// also throws the tank away from its car, and the fuel explosion effect.
//
// Template fields: those of every block, and "canApplyForceLayer" (layer names the
// blast searches).
#include "game/fire/FuelBlock.h"
#include "game/people/CarPart.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

class GasTank : public CarPart, public IExplodeObj {
 public:
  static constexpr BlastValues values{4.0f, 37.0f, 7, {20, 30}};
  static constexpr float fireDamageFactor = 10;
  LayerMaskField canApplyForceLayer;

  void IDamageByFire(float _dame) override;
  // The values passed in are not used: always the tank's own, around the tank.
  void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                       engine::Vec2 dameToBlock) override;
  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;

 protected:
  void OnBrokenEvent() override;
};

}  // namespace Dovrel::Kestrune
