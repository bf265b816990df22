#pragma once
// The rocket artillery truck: it drives in from the view's edge opposite the target,
// turns its launcher, fires a salvo of ballistic rockets at the target, drives back out
// and fades away.
//
// Template children: "mainSprite", "towerAxis" (the launcher's pivot), "rocketSpawn"
// (the muzzle), "spawnEffect" (muzzle flash particles), "WheelParent" (the wheels).
// The root's origin is the truck's bottom: it stands on the ground height.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/military/TruckBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class RocketArtilleryTruck : public TruckBase {
 public:
  static inline float moveSpeed = 3;
  static inline int rocketSll = 6;
  static inline float throwSpeed = 20;
  static constexpr float SECONDS_PER_WHEEL_TURN = 2.5f;
  static constexpr float SALVO_INTERVAL = 0.25f;

  engine::Ref<engine::Node> rocketSpawn;
  engine::Ref<engine::ParticleSystem> spawnEffect;
  std::vector<engine::Ref<engine::SpriteRenderer>> rocketArtillerySprite;

  // Where the truck is in its run (for the scenario dump).
  enum class Phase { entering, aiming, firing, waiting, leaving, fading };
  Phase phase = Phase::entering;
  int rocketsFired = 0;

  RocketArtilleryTruck() : TruckBase("WheelParent", SECONDS_PER_WHEEL_TURN) {}

  void SpawnTruck(engine::Vec2 attackPos);
  // Launch velocity from the muzzle that lands on `targetPosition` under the world's
  // gravity (the rockets fall with gravity scale 1).
  engine::Vec2 ThrowProjectile(engine::Vec2 targetPosition) const;

 protected:
  void GetAllComponents() override;
  std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() override { return rocketArtillerySprite; }
  float MoveSpeed() const override { return moveSpeed; }
  void ShowTruck() override;
  void Arrived(engine::Vec2 attackPos) override { startRoutine(LaunchRocket(attackPos)); }
  void OnLeaving() override { phase = Phase::leaving; }
  void OnFading() override { phase = Phase::fading; }

  engine::Routine LaunchRocket(engine::Vec2 targetPosition);
};

const char* nameOf(RocketArtilleryTruck::Phase p);

}  // namespace Dovrel::Kestrune
