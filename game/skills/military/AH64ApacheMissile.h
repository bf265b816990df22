#pragma once
// A rocket of the Apache: it leaves along its launcher's direction at 50 units per
// second, speeds up after 0.4 s, is armed after 0.12-0.28 s and explodes on contact, or
// by itself 3 s after launch.
//
// Template: a dynamic body without gravity, a collider, "mainSprite", "explodePhysicsPos".
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class AH64ApacheMissile : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 2;
  static inline float forceInBlock = 70;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{30, 70};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline float initialForce = 50;
  static inline float acceleration = 190;
  static inline float lifeTime = 3;
  static inline float timeActiveFromLaunch = 0.2f;
  static constexpr float ACCELERATE_AFTER = 0.4f;

  float activeTime = 0;
  engine::RoutineHandle activeMissileCoroutine;
  bool canExplodeOnContact = false;

  // Teleport gates: the rocket goes on 5 units ahead of `_pos`.
  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void OnActive() override;
  void onPhysicsStep() override;
  void onContactBegin(const engine::Contact& contact) override;
  void onDisableEvent() override;
  engine::Routine ActiveMissileAuto();
};

}  // namespace Dovrel::Kestrune
