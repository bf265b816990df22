#pragma once
// The A-10 strafing run: the jet enters at the screen edge on the extension of the
// player's line A -> B, flies to B at attackSpeed firing its cannon (a real bullet every
// second shot), then climbs away at 32 degrees (148 when heading left), speeding up to
// 100 units per second, and returns to its pool once out of the starting view. A run that
// comes within 25 units of the ground climbs away there.
//
// Template: children "A10Muzzle" (muzzle-flash particles), "bulletSpawn" (the gun
// muzzle; its right axis is the firing direction), "mainSprite"; a kinematic body and a
// collider on "vehicle". The jet's right axis is its nose.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "game/world/VehicleBase.h"

namespace Dovrel::Kestrune {

class A10Warthog : public VehicleBase {
 public:
  static inline float attackSpeed = 30;
  static inline float runAwaySpeedStart = 30;
  static inline float M61VulcanDelay = 0.035f;
  // Climb-away: top speed, its gain per second, the margin of the side bounds.
  static constexpr float RUN_AWAY_MAX_SPEED = 100;
  static constexpr float RUN_AWAY_ACCELERATION = 10;
  static constexpr float OUT_OF_VIEW_MARGIN = 100;
  // Lowest height above the ground of a run.
  static constexpr float MIN_ALTITUDE = 25;

  engine::Ref<engine::ParticleSystem> A10Muzzle;
  engine::Ref<engine::Node> bulletSpawn;
  float lastTimeTriggerM61Vulcan = 0;
  bool realBullet = false;  // flips at every shot; kept by the pooled jet between runs
  float runAwayAngle = 0;
  bool runningAway = false;
  int bulletsFired = 0;  // real bullets of this run

  // Starts the run along A -> B (world points).
  void StartAttack(engine::Vec2 pointA, engine::Vec2 pointB);
  // The entry point on the extension of A -> B beyond A; shifts `pointA` a little each
  // time it computes (a vertical line has no side-edge point).
  engine::Vec2 GetSpawnPosAtEdgeOfScreen(engine::Vec2& pointA, engine::Vec2 pointB) const;
  bool CheckPlaneOutOriginalCamera(engine::Vec2 leftLimitPos, engine::Vec2 topLimitPos,
                                   engine::Vec2 rightLimitPos) const;

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onDisable() override;

  void TriggerM61Vulcan();
  void CheckFlyTooLow();
  engine::Routine RunAwayAuto();
  void DisableThis();

 private:
  engine::TweenRef attackTween_;
  engine::RoutineHandle runAway_;
};

}  // namespace Dovrel::Kestrune
