#pragma once
// A dragon of the Dragon skill: it flies level from beyond the left edge of the view to
// beyond the map's right border at moveSpeed, and breathes fire while its x lies in
// [startFiring, endFiring) — the 120 units ending 10 units past the tapped x. The
// flame front grows to the ground over 2.3 s, igniting and throwing the first object
// in its path every three frames; from then on the ground burns under the breath,
// following the dragon up to endBurnGround (30 units on): every 0.25 s everything
// within 7 units of the burning spot is ignited and thrown, every second one of them
// within 3 units also damaged. The dragon returns to the pool at the end of its flight.
//
// Children: "skeleton" (its SkeletonAnimation: "fly", "fly_fire"), "fireSpawn" (the
// mouth; the ground fire is aimed along its right axis), "breathFireDirection" (its
// right axis aims the growing flame), "fireBreath" and "fireBreathAdd" (the breath's
// particles), "BurnGroundEffect" (the burning ground).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "game/world/VehicleBase.h"

namespace engine {
class Collider;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace Dovrel::Kestrune {

class ADragon : public VehicleBase {
 public:
  static inline int dragonActive = 0;
  static constexpr float moveSpeed = 25;
  static constexpr float breathStretch = 120;      // units of flight with the breath on
  static constexpr float breathPastTap = 10;       // the breath ends this far past the tap
  static constexpr float groundFireAfterBreath = 30;
  static constexpr float breathReachTime = 2.3f;
  static constexpr float minHeightOverTap = 18;
  static constexpr float rayLength = 100;
  static constexpr float breathLengthWithoutGround = 30;
  static constexpr float breathForce = 70000;
  static constexpr float groundFireInterval = 0.25f;
  static constexpr float groundFireRadius = 7;
  static constexpr float groundFireDamageRadius = 3;
  static inline int32_t groundLayerMask = 0;
  static inline int32_t bulletHitLayerMask = 0;
  // Scratch values shared by all dragons.
  static inline engine::RaycastHit hitGround;
  static inline std::vector<engine::Collider*> objectBurning;

  engine::Ref<engine::Node> fireSpawn, breathFireDirection;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::ParticleSystem> fireBreath, fireBreathAdd, BurnGroundEffect;
  float startFiring = 0, endFiring = 0, endBurnGround = 0;
  engine::Vec2 fireAttackPos;
  bool isFiring = false;
  bool isBurningGround = false;
  float lastTimeBurningPhysic = -1e30f;

  // Since the scene loaded, over all dragons: ground-fire hits and breath hits.
  static inline int groundFireHits = 0;
  static inline int breathHits = 0;

  // Plans the flight for a tap at `tap` and starts it (run by the enable step with the
  // pointer's world position).
  void TakeOff(engine::Vec2 tap);
  void BurningPhysic(engine::Vec2 pos);
  void DisableThis();

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  void BreathFireEffect();
  void BurningGround();
  engine::Routine BurnGroundWhenBreathReachToGround();
  engine::Routine RaycastToGround(float duration);
  engine::Vec2 mouth() const;
  engine::Vec2 breathDirection() const;

  engine::TweenRef flight_;
};

}  // namespace Dovrel::Kestrune
