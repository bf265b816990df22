#pragma once
// The C-130 of a bombing run: it enters past the view's right edge, crosses the map to
// past its left border, and drops a stick of five bombs toward the tapped point once it
// is less than 60 units right of it (or past it). A world object: explosions damage it.
//
// Template children: "mainSprite" (drawn facing -x), "propeller", "bombingDropPos".
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/VehicleBase.h"

namespace Dovrel::Kestrune {

class C130Hercules : public VehicleBase {
 public:
  static inline float moveSpeed = 100;
  static inline int bombCount = 5;
  static constexpr float DROP_INTERVAL = 0.055f;
  static constexpr float DROP_RANGE = 60;
  static constexpr float BOMB_SPEED = 70;

  engine::Ref<engine::Node> propeller;
  engine::Ref<engine::Node> bombingDropPos;
  int remainBomb = 0;
  float lastTimeDropBomb = 0;
  engine::Vec2 bombingPos;
  engine::Vec2 bombingDirection;

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

  void BombingTarget();
  void DisableThis();

 private:
  void StopTweens();
};

}  // namespace Dovrel::Kestrune
