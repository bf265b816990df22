#pragma once
// The K-300P coastal missile truck: it drives in from the view's edge opposite the
// target, raises its launcher, extends its piston and cold-launches two missiles 4 s
// apart, then drives back out and fades away.
//
// Template children: "mainSprite", "towerAxis" (the launcher's pivot), "towerPiston",
// "wheelParent" (the wheels), "LaunchEffect" (cold-launch smoke), "MissilePos" (where a
// missile starts) and "missileFake" (the missile shown in the launcher). The root's
// origin is the truck's bottom.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/military/TruckBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class K300PTruck : public TruckBase {
 public:
  static inline float moveSpeed = 6;
  static inline int missileInATurnCount = 2;
  static inline float missileCountdown = 4;
  // Ground height, written as a constant as the truck's drive has it.
  static constexpr float ROAD_Y = -30.88f;
  static constexpr float SECONDS_PER_WHEEL_TURN = 1.5f;
  static constexpr float RAISE_SECONDS = 2.75f, PISTON_X = -3.72f;

  engine::Ref<engine::Node> towerPiston;
  std::vector<engine::Ref<engine::SpriteRenderer>> K300PTruckSprite;
  engine::Ref<engine::ParticleSystem> LaunchEffect;
  engine::Ref<engine::Node> missilePos;
  engine::Ref<engine::Node> missileFake;
  engine::Vec3 pistonRestPos;  // the piston's authored place, where each run starts

  enum class Phase { entering, raising, launching, waiting, leaving, fading };
  Phase phase = Phase::entering;
  int missilesLaunched = 0;

  K300PTruck() : TruckBase("wheelParent", SECONDS_PER_WHEEL_TURN) {}

  void SpawnTruck(engine::Vec2 attackPos);

 protected:
  void GetAllComponents() override;
  void onDisable() override;
  std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() override { return K300PTruckSprite; }
  float MoveSpeed() const override { return moveSpeed; }
  void ShowTruck() override;
  void Arrived(engine::Vec2 attackPos) override { startRoutine(LaunchRocketProcess(attackPos)); }
  void OnLeaving() override { phase = Phase::leaving; }
  void OnFading() override { phase = Phase::fading; }

  engine::Routine LaunchRocketProcess(engine::Vec2 attackPos);
};

const char* nameOf(K300PTruck::Phase p);

}  // namespace Dovrel::Kestrune
