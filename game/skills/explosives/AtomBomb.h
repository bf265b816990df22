#pragma once
// The atom bomb: dropped from the top of the view, it explodes on its first contact
// (teleport gates aside) with the biggest blast of the game, shakes the camera hard and
// digs a crater.
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class AtomBomb : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 26;
  static inline float forceInBlock = 120;  // x a random 0.85 ... 1 per explosion
  static inline int32_t blocksAffectedCount = 30;
  static inline engine::Vec2 dameToBlock{250, 300};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::AtomBombEffect;

  // Teleport gates: the bomb reappears 5 units behind `_pos` along its own up axis.
  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void PlayExplodeSound() override;
  void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace Dovrel::Kestrune
