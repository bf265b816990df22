#pragma once
// The RPG rocket: pushed out of the launcher along its right axis, it accelerates after
// 0.5 s and explodes on its first contact (teleport gates aside); after 3.5 s of flight
// it expires without exploding. Either way it hides and waits for its smoke trail to
// fade before going back to the pool.
//
// Template: children "mainSprite" (shown while flying), "smokeTrail" (trail particles,
// finite lifetime), "explodePhysicsPos"; a dynamic fast-mover body (it flies faster
// than the simulated speed limit) and a collider that code switches on and off.
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class RpgBullet : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 1.2f;
  static inline float forceInBlock = 70;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{48, 65};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline float initialForce = 10;
  static inline float acceleration = 120;
  // Seconds after firing: the motor starts, the rocket expires.
  static constexpr float MOTOR_DELAY = 0.5f;
  static constexpr float FLIGHT_TIME = 3.5f;

  // Rockets exploded since the program started (benchmarks, scenario dumps).
  static inline int explosions = 0;

  float activeTime = 0;
  engine::Ref<engine::ParticleSystem> smokeTrail;
  engine::Ref<engine::Collider> cl2;
  bool wailForSmokeClears = false;

  // Fires the rocket from where it stands, along its right axis.
  void SpawnBullet();
  void disableThis() override;
  // Teleport gates: 3 units beyond `_pos` along its right axis.
  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void InitComponents() override;
  void onPhysicsStep() override;
  void onUpdate() override;
  void onContactBegin(const engine::Contact& contact) override;
  void onTriggerBegin(engine::Collider& other) override;
  void onDisableEvent() override { stopAllRoutines(); }

  engine::Routine WailForSmokeClear();

 private:
  void Hit(const engine::Node* other);
};

}  // namespace Dovrel::Kestrune
