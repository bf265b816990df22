#pragma once
// The K-300P's missile, flown by forces on its body: cold-launched straight up, it
// ignites, pitches over toward the target, sheds its nose lid, fires its main engine and
// dives onto the target with a large blast. Armed only once the main engine burns; it
// explodes on touching something (a trigger overlap) or 4 s after arming.
//
// Template: a dynamic body, a trigger collider, the nose along +y; children "wings",
// "lid" (the nose lid's sprite), "launchEffect", "launchEffect2", "balanceEffect1",
// "balanceEffect2" (particle systems) and "explodePhysicsPos".
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class K300PBastionMissile : public BombBase {
 public:
  static inline float damageRadius = 15;
  static inline float forceInBlock = 70;
  static inline int32_t blocksAffectedCount = 20;
  static inline engine::Vec2 dameToBlock{80, 100};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::K300PHitEffect;
  static constexpr float COLD_LAUNCH_SPEED = 35;
  static constexpr float IGNITION_FORCE = 3500, CLIMB_FORCE = 900, MAIN_FORCE = 22000, PITCH_FORCE = 10;
  static constexpr float TURN_RATE = 40;  // degrees per second while it looks at the target
  static constexpr float LID_SPEED = 100;
  static constexpr float ARMED_SECONDS = 4;

  engine::Ref<engine::Node> wings;
  engine::Ref<engine::Body> missileRb2;
  engine::Ref<engine::Node> lidPos;
  engine::Ref<engine::SpriteRenderer> lidSprite;
  engine::Ref<engine::ParticleSystem> launchEffect, launchEffect2, balanceEffect1, balanceEffect2;
  engine::Ref<engine::Collider> cl2;
  bool moveToLeft = false;
  bool canExplodeInContact = false;

  // Flight stage, for the scenario dump and tests.
  enum class Stage { idle, coldLaunch, ignition, climb, pitchOver, counterTorque, lidOff, mainEngine, falling };
  Stage stage = Stage::idle;
  engine::Vec2 attackPos;

  void Launch(engine::Vec2 attackPos);
  void IOnEndSelecting() override;

 protected:
  void InitComponents() override;
  void onPhysicsStep() override;
  void onTriggerBegin(engine::Collider& other) override;
  void onDisableEvent() override;

  void ConvertBalanceEffectBaseMoveDirection();
  engine::Routine LaunchAuto(engine::Vec2 attackPos);
  void UnscrewTheLid();

 private:
  engine::ParticleSystem* Effect(const char* name) const;
  void Play(engine::ParticleSystem* p);
  void StopForces();
  void ExplodeHere(bool shake);

  // The per-step parts of the flight: forces along the nose until the given times (game
  // seconds), the main engine for the rest of the flight, and the turn toward the target.
  float mainForceUntil_ = 0, flyForce1Until_ = 0, lookAtUntil_ = 0;
  bool flyForce2_ = false;
};

const char* nameOf(K300PBastionMissile::Stage s);

}  // namespace Dovrel::Kestrune
