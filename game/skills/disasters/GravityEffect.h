#pragma once
// The gravity weapon: a beam stands on a spot of the ground; four times it tears the
// blocks above it loose and lifts them with the area effector of "pull", then a bolt of
// light drops to the ground, the point effector of "smash" throws everything away and a
// crater is dug; then the weapon goes back to its pool.
//
// Template "Object/GravityWeapon": children "pull" (AreaEffector and its trigger),
// "smash" (PointEffector and its trigger), "LaserEffect" (LineRenderer), "sourceEffect"
// and "powerEffect" (particle systems); "size" is the box in which blocks are torn loose,
// centred on "pull".
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"

namespace engine {
class Collider;
class LineRenderer;
class Node;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class GravityEffect : public engine::Component {
 public:
  // Pull-smash cycles after the first.
  static constexpr int LOOPS = 3;
  static constexpr float PULL_TIME = 3, BOLT_TIME = 0.65f, SMASH_DELAY = 0.5f, SMASH_TIME = 0.15f, REST_TIME = 3;
  // The ground search: a ray this long straight down, every this many frames.
  static constexpr float GROUND_RAY = 70;
  static constexpr int GROUND_EVERY = 5;
  // How far the beam reaches below the weapon.
  static constexpr float BEAM_BELOW = 20;

  engine::Ref<engine::Node> pull, smash;
  engine::Ref<engine::LineRenderer> laserEffect;
  engine::Ref<engine::ParticleSystem> sourceEffect, powerEffect;
  // Class-wide: all layers until the first weapon is made.
  static inline int32_t pullableLayer = -1;
  engine::Vec2 size{10, 60};
  bool inRenovationProcess = false;
  int updateIndex = 0;
  engine::Vec2 belowGroundPos;
  // Pull-smash cycles begun in the current run, and craters dug (shown in the dump).
  int cycles = 0;
  int craters = 0;

  void RenovationProcess(engine::Vec2 pos);
  void StopProcess();

 protected:
  void onCreate() override;
  void onDisable() override { StopProcess(); }
  void onUpdate() override;

  engine::Routine RenovationProcessAuto();
  void RemoveLinkOfBuildingInPullArea();

 private:
  void SetOn(engine::Node* n, bool on);
  void SpawnDirt();
  engine::RoutineHandle run_;
  engine::TweenRef powerTween_;
  static inline std::vector<engine::Collider*> found_;
};

}  // namespace Dovrel::Kestrune
