#pragma once
// The cruise missile: flies a drawn path at constant speed, turning toward the next
// waypoint at a limited rate, then straight on for 150 units. It explodes on its first
// trigger overlap (teleport gates aside) with a camera shake, or at the end of the
// straight flight without one.
//
// Template: children "FireTrail" (exhaust, active only with effects on),
// "explodePhysicsPos", "mainSprite"; a kinematic body and a trigger collider; the right
// axis is the nose.
#include <vector>

#include "engine/core/Ref.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class CruiseMissile : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 2;
  static inline float forceInBlock = 80;
  static inline int32_t blocksAffectedCount = 6;
  static inline engine::Vec2 damageToBlock{45, 70};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline float speed = 30;
  static inline float rotationSpeed = 200;
  // The straight flight after the path: distance and turn rate.
  static constexpr float LOSE_CONTROL_DISTANCE = 150;
  static constexpr float LOSE_CONTROL_ROTATION_SPEED = 150;

  // Missiles exploded since the program started (benchmarks, scenario dumps).
  static inline int explosions = 0;

  engine::Vec3 lookAtPos;
  engine::Ref<engine::Node> FireTrail;
  // Flight state for the scenario dump.
  bool followingPath = false;
  bool loseControl = false;

  // Flies `path` (world points, at least two) from the missile's position.
  void LoadPath(const std::vector<engine::Vec2>& path);
  // Flies straight on along its nose for LOSE_CONTROL_DISTANCE, then explodes.
  void MoveWhenLoseControl();
  // Teleport gates: 3.5 units beyond `_pos` along its nose, then straight on.
  void ITeleport(engine::Vec2 _pos) override;
  void IOnEndSelecting() override;

 protected:
  void InitComponents() override;
  void OnActive() override;
  void onTriggerBegin(engine::Collider& other) override;
  void onDisableEvent() override;

 private:
  void TurnToward(float angleDeg, float degPerSecond);
  void StopTweens();
  void Blast(bool shake);
};

}  // namespace Dovrel::Kestrune
