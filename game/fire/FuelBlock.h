#pragma once
// Base of the fuel blocks (Gas, Petro): the first fire tick or two destroys them, and
// they go off when they break: OilExplode, a blast that damages, ignites and throws a
// limited number of neighbours, and the PetroDetructionEffect (effects on). No crack
// stages and no break dust. Kinds give their blast values and searched layers.
#include "engine/core/Math.h"
#include "game/skills/explosives/IExplodeObj.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

struct BlastValues {
  float damageRadius;
  float force;
  int32_t blocksAffectedCount;
  engine::Vec2 dameToBlock;  // damage range, both ends included
};

// Damages each of the first `blocksAffectedCount` world objects other than `self` that
// the circle query meets (query order) by a random amount in dameToBlock, sets it alight
// and gives it the speed `force` away from `self`. Colliders without a world object cost
// nothing. Safe to re-enter (a blast that sets off another). With `throwSelfFrom`, the
// query meeting `self` gives it the speed `force` away from that point, free of budget
// (also once the budget is spent).
void FuelBlast(ObjectBase* self, engine::Vec2 pos, const BlastValues& v, int32_t layers,
               const engine::Vec2* throwSelfFrom = nullptr);
// The fuel explosion effect at `pos` (only with the effects setting on).
void FuelExplodeEffect(engine::Vec2 pos);

class FuelBlock : public BlockBase, public IExplodeObj {
 public:
  // Ignores the tick's damage: the block takes its maxHealth times 0.9 to 1.5.
  void IDamageByFire(float _dame) override;

  void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                       engine::Vec2 dameToBlock) override;
  // The arguments are not used: the effect is always the fuel explosion at this block.
  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;

  virtual const BlastValues& Blast() const = 0;
  virtual int32_t BlastLayers() const = 0;

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
  void CreateBreakEffect(engine::Vec2) override {}
  void OnBrokenEvent() override;
  virtual void PlayExplodeSound();
};

}  // namespace Dovrel::Kestrune
