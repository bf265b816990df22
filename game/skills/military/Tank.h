#pragma once
// The tank: drives in from the view's edge on the target's side, swings its turret toward
// the target, fires five hitscan cannon shots 2.75 s apart (direct hit, splash, a tracer
// and a ricochet shell) with machine-gun bursts in parallel, then drives back out and
// fades away. It follows the ground under it all the while.
//
// Angles of the turret are kept as if the tank faced right ("rotation a"): facing left,
// the tank is mirrored (horizontal scale -1) and shoots along the negated axis.
//
// Template: children "towerAxis" (turret pivot), "cannon" (barrel, recoils along local x),
// "cannonSpawnPos", "CannonFireEffect", "machineGunAxis", "machineGunSpawnPos",
// "machineGunFireEffect", "WheelParent" (road wheels as direct children), "BulletLine"
// (line renderer), "mainSprite"; a kinematic body and a collider on "vehicle"; the pivot
// at the track bottom.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/PrefabsExplodeEffectName.h"
#include "game/world/VehicleBase.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class Tank : public VehicleBase {
 public:
  static inline int32_t shootLayer = -1;
  static inline int32_t groundLayer = -1;
  static inline float moveSpeed = 3.3f;
  static inline float cannonAttackCountDown = 2.75f;
  static inline float machineGunAttackCountDown = 2;
  static inline float maxRangeAttack = 160;
  static inline float directionHitDame = 20;
  static inline engine::Vec2 aroundHitDame{40, 55};
  static inline float rangeDameAoe = 2.7f;
  static inline float forceInBlock = 75;
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::TankHitEffect;
  static inline float lastTimeReflectInAllTank = 0;
  // Cannon shots of all tanks that hit something, since the program started (benchmarks).
  static inline int cannonHits = 0;
  // Turret limits (rotation a): facing right at most this ...
  static constexpr float MAX_AIM_RIGHT = 50;
  // ... facing left, aims between these become LEFT_AIM_LIMIT.
  static constexpr float LEFT_AIM_LOW = 100, LEFT_AIM_LIMIT = 315;
  static constexpr int CANNON_SHOTS = 5;
  static constexpr int MACHINE_GUN_BURSTS = 4;  // the machine gun fires for 4 cannon intervals
  static constexpr int BURST_BULLETS = 4;

  engine::Ref<engine::Node> cannonSpawnPos;
  engine::Ref<engine::Node> towerAxis;
  engine::Ref<engine::Node> cannon;
  engine::Ref<engine::ParticleSystem> CannonFireEffect;
  engine::Vec3 canonOriginalPos;
  engine::Ref<engine::Node> machineGunSpawnPos;
  engine::Ref<engine::Node> machineGunAxis;
  engine::Ref<engine::ParticleSystem> machineGunFireEffect;
  engine::Vec2 spawnPos;
  std::vector<engine::Ref<engine::Node>> wheels;
  std::vector<engine::Ref<engine::SpriteRenderer>> tankSprites;
  engine::Ref<engine::LineRenderer> BulletLine;

  // State for tests and the scenario dump.
  enum class State { entering, aiming, firing, leaving, fading };
  State state = State::entering;
  bool facingRight = true;
  float towerAngle = 0;  // rotation a of the turret
  int cannonShots = 0;
  int ricochets = 0;

  void SpawnTank(engine::Vec2 _attackPos);
  // The turret's rotation a for a target, with the limits of the facing.
  float AimAngle(engine::Vec2 targetPosition) const;
  // Where the cannon and the machine gun shoot (world direction, unit length).
  engine::Vec2 CannonDirection() const;

  // Driven by its tweens: pushes of explosions and bullets do not move the tank.
  void IAddVelocityForce(engine::Vec2) override {}
  void ISetVelocity(engine::Vec2) override {}

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onDisable() override;

  void ShowTank();
  void HideTank();
  engine::Routine FakeGravityAuto();
  void StartMoveAnimation();
  void StopMoveAnimation();
  void ComeBackSpawnPos();
  engine::Routine RotateCannon(engine::Vec2 targetPosition);
  engine::Routine FireCannonAuto(float _duration);
  engine::Routine FireMachineGunAuto(float _duration);
  void ShootRayCast();
  engine::Routine ShootReflect(engine::Vec2 _hitPos, engine::Vec2 _reflectDirection);
  void SpawnReflectBullet(engine::Vec2 _pos, engine::Vec2 _direction);

 private:
  void SetTowerAngle(float a);
  void KillTweens();
};

// Damage `dame` (a random draw in [dame.x, dame.y]) and a set speed of `force` away from
// `center` for every world object with a collider on `mask` within `radius`.
void DamageAround(engine::Vec2 center, float radius, int32_t mask, engine::Vec2 dame, float force);

}  // namespace Dovrel::Kestrune
