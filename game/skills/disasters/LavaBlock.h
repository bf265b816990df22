#pragma once
// A lava block thrown by a volcano: a small bomb that explodes on its first contact and
// sets up to four objects round it on fire one time in four. Its collider is off for its
// first 0.3 s, so that it never explodes in the crater; one that touches nothing for
// 10 s goes back to its pool. After the blast it waits, hidden, for its fire trail to
// die before it goes back (at once with the visual effects off, which also show no trail
// and no splash).
//
// Template "Object/LavaBlock": root `LavaBlock` with a dynamic body and a solid collider;
// children "mainSprite", "fireTrail" (trail particles of finite lifetime),
// "explodePhysicsPos".
#include <vector>

#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class LavaBlock : public BombBase {
 public:
  static inline float damageRadius = 5;
  static inline float forceInBlock = 50;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{78, 90};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::LavaBlockEffect;
  static inline float lifeTime = 10;
  static inline float timeActiveFromActive = 0.3f;
  static constexpr int BURN_COUNT = 4;  // colliders looked at by BurnAround

  engine::Ref<engine::Collider> cl2;
  engine::Ref<engine::ParticleSystem> fireTrail;
  engine::RoutineHandle lifeRoutine;
  float collisionAngle = 0;  // degrees: where the last hit came from

  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;
  void disableThis() override;
  // Sets up to four objects within the blast radius on fire.
  void BurnAround();

 protected:
  void InitComponents() override;
  void OnActive() override;
  void Explode(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
               engine::Vec2 dameToBlock, PrefabsExplodeEffectName _effectName, engine::Vec3 _effectScale) override;
  void onDisableEvent() override;
  void onContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine LifeAuto();
  engine::Routine WaitForTrail();
  engine::RoutineHandle trailRoutine_;
  std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
