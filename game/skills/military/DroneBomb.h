#pragma once
// A kamikaze drone of the swarm: from its start point it flies a curve (bowed 10 units
// up or down) onto a point within 3.5 units of its target and explodes there, or on its
// first contact on the way.
//
// Template: a kinematic body (the path moves it), a collider, "mainSprite",
// "propeller1" ... "propeller3", "explodePhysicsPos".
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class DroneBomb : public BombBase, public ITeleportable {
 public:
  static inline float speed = 20;
  static inline float damageRadius = 2;
  static inline float forceInBlock = 20;
  static inline int32_t blocksAffectedCount = 3;
  static inline engine::Vec2 dameToBlock{30, 60};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static constexpr float BOW = 10, TARGET_SCATTER = 3.5f;
  // Two gates within this many seconds set the drone off.
  static constexpr float TELEPORT_GUARD = 0.2f;

  engine::Vec2 targetPos;
  engine::Ref<engine::Node> propeller1, propeller2, propeller3;
  float lastTimeTeleport = -1e9f;

  void StartAttack(engine::Vec2 startPos, engine::Vec2 targetPos);
  void ITeleport(engine::Vec2 _pos) override;
  void IOnEndSelecting() override;

 protected:
  void InitComponents() override;
  void onContactBegin(const engine::Contact& contact) override;
  void onDisableEvent() override;
  void onDestroy() override;

  void RotatePropeller();
  void StopPropeller();

 private:
  void FlyStraightTo(engine::Vec2 target, float flySpeed);
  void ExplodeHere();
  void StopMoving();
};

}  // namespace Dovrel::Kestrune
