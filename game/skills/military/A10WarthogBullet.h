#pragma once
// The A-10's cannon round: a long tracer that passes through one or two objects and stops
// in the next, damaging and pushing each, with a puff of dust where it hits.
//
// Template: children "mainSprite" (a 1 x 1 streak along local y, scaled by code) and
// "damePosition" (the streak's front end).
#include "engine/core/Ref.h"
#include "game/skills/military/BulletBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class A10WarthogBullet : public BulletBase, public ITeleportable {
 public:
  // Push given to what a round hits, along the round's right axis.
  static constexpr float HIT_FORCE = 150;

  // Hits of all rounds since the program started (benchmarks).
  static inline int hits = 0;

  engine::Ref<engine::Node> damePosition;
  int remainHit = 0;

  // The base start at speed multiplier 1, whatever is passed.
  void SetStart(engine::Vec2 _spawnPos, engine::Vec2 _direction, float _multiplySpeed) override;
  // Teleport gates: 10 units beyond `_pos` along its flight.
  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void InitData() override;
  void InitComponents() override;
  void OnHit(engine::Collider& collision) override;
  void CreateHitEffect();
};

// The hit of a bullet that passes through objects (A-10 rounds, machine-gun bullets): one
// pass fewer; the object hit (if any) takes `dame` and a push of `force` along the
// bullet's right axis. True when the bullet is spent.
bool PassThroughHit(const engine::Node* bullet, engine::Collider& collision, int& remainHit, float dame, float force);
// The dust puff of a bullet hit at `at`, turned like the bullet, when effects are on.
void SpawnBulletHitEffect(const engine::Node* bullet, const engine::Node* at);

}  // namespace Dovrel::Kestrune
