#pragma once
// A part of a car (VehicleControl): a building block with softened reactions to
// blows, no crack stages and no break-up. A destroyed part stays where it is, dead,
// and damages its car (which then burns and stops). In the map-building scene the
// part's body is static, so cars stand still in the editor. Hard blows sound metallic.
#include <functional>

#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class VehicleControl;

class CarPart : public BlockBase {
 public:
  static constexpr float maxBlowSpeedX = 18;
  static constexpr float minBlowSpeedY = -20, maxBlowSpeedY = 15;
  static constexpr float blowLift = 10;
  static constexpr float maxSpin = 100;  // degrees per second

  // Set by the owning controller on its creation.
  engine::Ref<VehicleControl> parentScript;
  // Called when the part dies (police lights go dark).
  std::function<void()> onDead;

  void Damage(float _dame) override;
  void Dead() override;
  // Every blow lifts the part a little and never throws it faster than the bounds; a
  // blow on a caged car lets it go.
  void ISetVelocity(engine::Vec2 force) override;
  void ISetAngularForce(float force) override;
  void IDamageByFire(float _dame) override;

 protected:
  void onEnable() override;
  // Sheet metal: the metal hits of steel blocks.
  void SoundGetDamage(float _dame) override;
  void InitCrackSprite() override {}
  void CheckCrackBlock() override {}
  void OnCrackedEvent() override {}
  void OnBrokenEvent() override;
  void onJointBreak(engine::Joint& joint) override;

 private:
  void ReleaseIfCaged();
};

}  // namespace Dovrel::Kestrune
