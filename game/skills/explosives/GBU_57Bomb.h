#pragma once
// The GBU-57 bunker buster: falls through buildings, damaging and pushing every object
// its trigger collider passes, and explodes at its nose where its solid collider (which
// meets only the ground) stops it; it then digs a small crater.
#include "game/core/PrefabsBuildingEffectName.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class GBU_57Bomb : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 7;
  static inline float forceInBlock = 80;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{49, 59};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline PrefabsBuildingEffectName throughEffectName = PrefabsBuildingEffectName::DirtThroughBuilding;

  // The nose (child "throughPos", required): where the debris spray and the blast are.
  engine::Ref<engine::Node> throughPos;
  // Game time of the last object passed.
  float lastTimeThroughObj = 0;
  // Push given to each object passed (a force, along the bomb -> object direction).
  float throughForce = 980;

  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void InitComponents() override;
  void PlayExplodeSound() override;
  void onTriggerBegin(engine::Collider& other) override;
  void onContactBegin(const engine::Contact& contact) override;
  // Debris thrown from the nose while the bomb passes through a block.
  void CreateThroughEffect();
};

}  // namespace Dovrel::Kestrune
