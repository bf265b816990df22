#pragma once
// A meteorite fragment: flies on from the burst at 25 to 55 units/s, explodes where it
// lands and, one time in two, sets fire to the building blocks around it.
//
// Template: children "mainSprite", "fireTrail" (a particle system), "explodePhysicsPos";
// a body and a collider on the root.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class MeteoriteBlockChidren : public BombBase {
 public:
  static inline float damageRadius = 1;
  static inline float forceInBlock = 35;
  static inline int32_t blocksAffectedCount = 2;
  static inline engine::Vec2 dameToBlock{20, 30};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline float burnRadius = 3;
  // At most this many of the blocks found are set on fire.
  static constexpr int BURN_AT_MOST = 4;
  static inline int32_t blockAffectedByFire = 5;
  static constexpr float lifeTime = 6;
  static constexpr float timeActiveColliderFromEnable = 0.07f;
  // Class-wide: all layers until the first fragment is made, then the building layers.
  static inline int32_t buildingLayer = -1;

  engine::RoutineHandle lifeRoutine;
  engine::Ref<engine::ParticleSystem> fireTrail;
  engine::Ref<engine::Collider> cl2;
  // The last explosion set things on fire.
  bool burned = false;

  // Launches the fragment from `spawnPos` along `direction`.
  void SpawnChildrenMeteorite(engine::Vec2 spawnPos, engine::Vec2 direction);
  // Sets fire to the first few building blocks near the explosion point.
  void BurnAround();

  void disableThis() override;

 protected:
  void InitComponents() override;
  void OnActive() override;
  void onDisableEvent() override;
  void onContactBegin(const engine::Contact& contact) override;

  engine::Routine LifeRoutine();
  engine::Routine ReturnWhenTrailEnds();

 private:
  engine::RoutineHandle trailWait_;
  static inline std::vector<engine::Collider*> found_;
};

}  // namespace Dovrel::Kestrune
