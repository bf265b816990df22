#pragma once
// A bomblet of the cluster bomb: thrown out with a speed and a spin, it explodes on its
// first contact (teleport gates aside). Bomblets do not collide with each other (layer
// "bomb").
#include "game/skills/explosives/BombBase.h"

namespace Dovrel::Kestrune {

class MiniClusterBombs : public BombBase {
 public:
  static inline float damageRadius = 0.8f;
  static inline float forceInBlock = 25;
  static inline int32_t blocksAffectedCount = 3;
  static inline engine::Vec2 dameToBlock{30, 52};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;

  // Launch speed per unit of the offset from the cluster bomb, and the largest spin
  // (degrees per second).
  static inline float startForce = 50;
  static inline float startAngularForce = 200;

  // Places and turns the bomblet (rotation in degrees), sets its velocity to
  // forceDirection x startForce and a random spin up to startAngularForce either way.
  void SetStartForMiniClusterBombs(engine::Vec2 pos, float rotation, engine::Vec2 forceDirection);

 protected:
  void InitComponents() override;
  void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace Dovrel::Kestrune
