#pragma once
// The cluster bomb: bursts on its first contact, or in the air 2 s after it was
// released, and scatters nine bomblets (MiniClusterBombs) downward and sideways.
#include "engine/time/Routine.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

class ClusterBomb : public BombBase, public ITeleportable {
 public:
  static inline float damageRadius = 1;
  static inline float forceInBlock = 30;
  static inline int32_t blocksAffectedCount = 3;
  static inline engine::Vec2 dameToBlock{30, 70};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::ClusterBombEffect;

  // Bomblets released per burst.
  static constexpr int kMiniBombCount = 9;

  // The running air-burst timer (explodeAuto), empty when none runs.
  engine::RoutineHandle explodeCorou;

  void ITeleport(engine::Vec2 _pos) override;

 protected:
  void OnActive() override;
  void Explode(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
               engine::Vec2 dameToBlock, PrefabsExplodeEffectName _effectName, engine::Vec3 _effectScale) override;
  void PlayExplodeSound() override;
  void onDisableEvent() override;
  void onContactBegin(const engine::Contact& contact) override;

  engine::Routine explodeAuto();
  void CreateMiniClusterBombs();

 private:
  void ExplodeHere();
};

}  // namespace Dovrel::Kestrune
