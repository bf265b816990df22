#pragma once
// The rocket artillery truck: it drives in from the view's edge opposite the target,
// turns its launcher, fires a salvo of ballistic rockets at the target, drives back out
// and fades away. A world object: explosions damage it.
//
// Template children: "mainSprite", "towerAxis" (the launcher's pivot), "rocketSpawn"
// (the muzzle), "spawnEffect" (muzzle flash particles), "WheelParent" (the wheels).
// The root's origin is the truck's bottom: it stands on the ground height.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/VehicleBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class RocketArtilleryTruck : public VehicleBase {
 public:
  static inline float moveSpeed = 3;
  static inline int rocketSll = 6;
  static inline float throwSpeed = 20;
  static constexpr float SECONDS_PER_WHEEL_TURN = 2.5f;
  static constexpr float SALVO_INTERVAL = 0.25f;
  static constexpr float WAIT_BEFORE_LEAVING = 4;

  engine::Ref<engine::Node> rocketSpawn;
  engine::Ref<engine::Node> towerAxis;
  engine::Ref<engine::ParticleSystem> spawnEffect;
  engine::Vec2 spawnPos;
  std::vector<engine::Ref<engine::Node>> wheels;
  std::vector<engine::Ref<engine::SpriteRenderer>> rocketArtillerySprite;

  // Where the truck is in its run (for the scenario dump).
  enum class Phase { entering, aiming, firing, waiting, leaving, fading };
  Phase phase = Phase::entering;
  int rocketsFired = 0;

  void SpawnTruck(engine::Vec2 attackPos);
  // Launch velocity from the muzzle that lands on `targetPosition` under the world's
  // gravity (the rockets fall with gravity scale 1).
  engine::Vec2 ThrowProjectile(engine::Vec2 targetPosition) const;
  bool facingLeft() const;

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onDisable() override;

  void ShowTruck();
  void HideTruck(std::function<void()> onComplete);
  void StartMoveAnimation(bool clockwise);
  void StopMoveAnimation();
  engine::Routine LaunchRocket(engine::Vec2 targetPosition);
  void ComeBackSpawnPos();
};

const char* nameOf(RocketArtilleryTruck::Phase p);

}  // namespace Dovrel::Kestrune
