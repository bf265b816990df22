#pragma once
// The pooled non-exploding bullet of the aircraft and the tank: fired along a direction
// with a small random spread, it lives `lifeTime` seconds and calls OnHit on its first
// trigger overlap. Subclasses set `dame` and `speed` in InitData and deal their damage
// in OnHit.
//
// Template: a rigid body on the root (kinematic fast mover: the engine sweeps it along
// its path, so it never skips a wall thinner than one step of travel), a trigger
// collider on "bullet", optional child "mainSprite"; the local up axis is the flight
// direction.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "game/map/IClickableToMoveBlock.h"

namespace engine {
class Body;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class BulletBase : public engine::Component, public IClickableToMoveBlock {
 public:
  // Largest random turn of a fired bullet from its given direction, degrees.
  static constexpr float SPREAD_ANGLE = 1.7f;

  float dame = 0;
  float speed = 0;
  engine::Ref<engine::Body> rb2;
  bool isHit = false;
  float lifeTime = 2;
  float remainLifeTime = 0;
  engine::Ref<engine::SpriteRenderer> mainSprite;
  static inline engine::Color colorBeforeSelecting;

  // Fires the bullet from `_spawnPos` along `_direction` (not normalised: its length
  // scales the speed) at speed x `_multiplySpeed`.
  virtual void SetStart(engine::Vec2 _spawnPos, engine::Vec2 _direction, float _multiplySpeed);

  // Placement editor, as for bombs.
  void IOnSelecting() final;
  void IOnDraging(engine::Vec2 _deltaPos) final;
  void IOnEndSelecting() override;

 protected:
  void onCreate() override;
  void onUpdate() final;
  void onTriggerBegin(engine::Collider& other) final;

  virtual void InitComponents();
  virtual void InitData() {}
  // The base marks the bullet spent and returns it to the pool.
  virtual void OnHit(engine::Collider& collision);
  virtual void DisableBullet();
};

}  // namespace Dovrel::Kestrune
