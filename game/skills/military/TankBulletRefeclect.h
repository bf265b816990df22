#pragma once
// The tank's ricochet shell: a glowing visual that flies on for 0.7 s. 0.02 s after launch
// it casts one ray 70 units along its direction; what it finds takes the shell's damage
// and a push, and everything within Tank::rangeDameAoe of the hit takes the damage too.
// Its own contacts do nothing.
//
// Template: child "Trail" (trail renderer); a kinematic fast-mover body and a trigger
// collider on "bullet".
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/military/BulletBase.h"

namespace engine {
class TrailRenderer;
}

namespace Dovrel::Kestrune {

class TankBulletRefeclect : public BulletBase {
 public:
  static inline int32_t bulletHitLayer = -1;
  static constexpr float RAY_LENGTH = 70;
  static constexpr float HIT_FORCE = 150;

  engine::Ref<engine::TrailRenderer> Trail;
  engine::Vec2 moveDirection;

  // The base start at speed multiplier 1, whatever is passed.
  void SetStart(engine::Vec2 _spawnPos, engine::Vec2 _direction, float _multiplySpeed) override;

 protected:
  void InitData() override;
  void InitComponents() override;
  void OnHit(engine::Collider&) override {}
  void onDisable() override { stopAllRoutines(); }

  engine::Routine HitSomethingAuto();
};

}  // namespace Dovrel::Kestrune
