#pragma once
// What the meteorite and its fragments share: a life routine that shows the rock, arms
// its collider a moment after the launch and ends the flight, and a way back to the pool
// that lets the fire trail's particles die first.
//
// Template: children "mainSprite", "fireTrail" (a particle system), "explodePhysicsPos";
// a body and a collider on the root.
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/PrefabsSkillName.h"
#include "game/skills/explosives/BombBase.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class MeteoriteBase : public BombBase {
 public:
  engine::RoutineHandle lifeRoutine;
  engine::Ref<engine::ParticleSystem> fireTrail;
  engine::Ref<engine::Collider> cl2;

  // Stops the rock (kinematic, no collider, hidden); back to the pool at once with
  // effects off, else once the stopped trail's particles have died.
  void disableThis() override;

 protected:
  struct Timing {
    float colliderDelay;  // the collider is off for this long after the launch
    float lifeTime;       // from the launch to LifeEnded
    int trailPollFrames;  // how often the dying trail is looked at
  };
  MeteoriteBase(const char* kind, Timing timing) : kind_(kind), timing_(timing) {}

  void InitComponents() override;
  void onDisableEvent() override;
  // (Re)starts the life routine at a launch.
  void StartLife();
  // The flight's end, lifeTime after the launch.
  virtual void LifeEnded() = 0;
  // The rock was inside the ground when its collider came on (thrown into it while the
  // collider was off): it ends there, or it would fall through the ground's one-sided
  // outline from inside.
  virtual void LandedInGround() { disableThis(); }

  engine::Routine LifeRoutine();
  engine::Routine ReturnWhenTrailEnds();

  // With effects on, shows the skill effect `name` (a rock burst) at `pos` turned by
  // `angle` degrees, under the effect holder.
  static void ShowRockBurst(PrefabsSkillName name, engine::Vec2 pos, float angle);

 private:
  const char* kind_;  // the class's name, for the log
  Timing timing_;
  engine::RoutineHandle trailWait_;
};

}  // namespace Dovrel::Kestrune
