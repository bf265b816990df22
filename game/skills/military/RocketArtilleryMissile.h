#pragma once
// A rocket of the artillery salvo: launched with a ballistic velocity, it cannot go off
// during its first 0.9-1.4 s (it clears the truck), then explodes on contact, or by
// itself 10 s after launch. After the blast it stays where it burst, hidden and out of
// the physics, until its smoke trail has faded, then returns to the pool.
//
// Template: a dynamic body with gravity scale 1 (the truck's aim assumes it), a collider,
// children "mainSprite", "tailSmoke" (the trail's particles) and "explodePhysicsPos".
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class RocketArtilleryMissile : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 1.4f;
  static inline float forceInBlock = 45;
  static inline int32_t blocksAffectedCount = 3;
  static inline engine::Vec2 dameToBlock{40, 80};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  // The longest life of a smoke particle, measured by the first rocket created.
  static inline float trailLifeTime = 0;
  static inline float lifeTime = 10;
  static inline float timeActiveFromLaunch = 1;

  engine::RoutineHandle activeMissileCoroutine;
  engine::Ref<engine::ParticleSystem> tailSmoke;
  bool canExplodeOnContact = false;

  void LaunchThis(engine::Vec2 force);
  // Freezes the rocket where it burst and returns it once its trail has faded.
  void disableThis() override;
  // Teleport gates: the rocket goes on from `_pos`.
  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void InitComponents() override;
  void onContactBegin(const engine::Contact& contact) override;
  void onPhysicsStep() override;
  void onDisableEvent() override;

  engine::Routine ActiveMissileAuto();
  engine::Routine WailForTrailClear();

 private:
  void ExplodeHere(bool shake);
  void SetFlying(bool on);
};

}  // namespace Dovrel::Kestrune
