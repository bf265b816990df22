#pragma once
// The tank's machine-gun bullet: a small tracer that passes through at most one object,
// damaging and pushing what it hits, with a puff of dust there.
//
// Template: children "mainSprite", "damePosition", "trail" (trail renderer).
#include "engine/core/Ref.h"
#include "game/skills/military/BulletBase.h"

namespace engine {
class TrailRenderer;
}

namespace Dovrel::Kestrune {

class tankMachineGunBullet : public BulletBase {
 public:
  static constexpr float HIT_FORCE = 150;

  engine::Ref<engine::Node> damePosition;
  engine::Ref<engine::TrailRenderer> trail;
  int remainHit = 0;

  // The base start at speed multiplier 1, whatever is passed.
  void SetStart(engine::Vec2 _spawnPos, engine::Vec2 _direction, float _multiplySpeed) override;

 protected:
  void InitData() override;
  void InitComponents() override;
  void OnHit(engine::Collider& collision) override;
  void CreateHitEffect();
};

}  // namespace Dovrel::Kestrune
