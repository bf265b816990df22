#pragma once
// The K-300P coastal missile truck: it drives in from the view's edge opposite the
// target, raises its launcher, extends its piston and cold-launches two missiles 4 s
// apart, then drives back out and fades away. A world object: explosions damage it.
//
// Template children: "mainSprite", "towerAxis" (the launcher's pivot), "towerPiston",
// "wheelParent" (the wheels), "LaunchEffect" (cold-launch smoke), "MissilePos" (where a
// missile starts) and "missileFake" (the missile shown in the launcher). The root's
// origin is the truck's bottom.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/VehicleBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class K300PTruck : public VehicleBase {
 public:
  static inline float moveSpeed = 6;
  static inline int missileInATurnCount = 2;
  static inline float missileCountdown = 4;
  // Ground height, written as a constant as the truck's drive has it.
  static constexpr float ROAD_Y = -30.88f;
  static constexpr float SECONDS_PER_WHEEL_TURN = 1.5f;
  static constexpr float RAISE_SECONDS = 2.75f, PISTON_X = -3.72f;

  engine::Ref<engine::Node> towerAxis;
  engine::Ref<engine::Node> towerPiston;
  std::vector<engine::Ref<engine::SpriteRenderer>> K300PTruckSprite;
  std::vector<engine::Ref<engine::Node>> wheels;
  engine::Ref<engine::ParticleSystem> LaunchEffect;
  engine::Ref<engine::Node> missilePos;
  engine::Ref<engine::Node> missileFake;
  engine::Vec2 spawnPos;
  engine::Vec3 pistonRestPos;  // the piston's authored place, where each run starts

  enum class Phase { entering, raising, launching, waiting, leaving, fading };
  Phase phase = Phase::entering;
  int missilesLaunched = 0;

  void SpawnTruck(engine::Vec2 attackPos);
  bool facingLeft() const;

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onDisable() override;

  void ShowTruck();
  void HideTruck(std::function<void()> onComplete);
  void StartMoveAnimation(bool clockwise);
  void StopMoveAnimation();
  engine::Routine LaunchRocketProcess(engine::Vec2 attackPos);
  void ComeBackSpawnPos();
};

const char* nameOf(K300PTruck::Phase p);

}  // namespace Dovrel::Kestrune
