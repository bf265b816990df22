#pragma once
// A meteorite fragment: flies on from the burst at 25 to 55 units/s, explodes where it
// lands and, one time in two, sets fire to the building blocks around it.
//
// Its template is a MeteoriteBase's.
#include <cstdint>
#include <vector>

#include "game/skills/disasters/MeteoriteBase.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Dovrel::Kestrune {

class MeteoriteBlockChidren : public MeteoriteBase {
 public:
  static inline float damageRadius = 1;
  static inline float forceInBlock = 35;
  static inline int32_t blocksAffectedCount = 2;
  static inline engine::Vec2 dameToBlock{20, 30};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
  static inline float burnRadius = 3;
  // At most this many of the blocks found are set on fire.
  static constexpr int BURN_AT_MOST = 4;
  static inline int32_t blockAffectedByFire = 5;
  static constexpr float lifeTime = 6;
  static constexpr float timeActiveColliderFromEnable = 0.07f;
  // Class-wide: all layers until the first fragment is made, then the building layers.
  static inline int32_t buildingLayer = -1;

  // The last explosion set things on fire.
  bool burned = false;

  MeteoriteBlockChidren() : MeteoriteBase("MeteoriteBlockChidren", {timeActiveColliderFromEnable, lifeTime, 4}) {}

  // Launches the fragment from `spawnPos` along `direction`.
  void SpawnChildrenMeteorite(engine::Vec2 spawnPos, engine::Vec2 direction);
  // Sets fire to the first few building blocks near the explosion point.
  void BurnAround();

 protected:
  void InitComponents() override;
  void OnActive() override;
  void onContactBegin(const engine::Contact& contact) override;
  // It fades out like a used one.
  void LifeEnded() override { disableThis(); }
  // It explodes where it went in.
  void LandedInGround() override;
  // A random explosion and, beside it, the fragment's rock chips.
  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;

 private:
  static inline std::vector<engine::Collider*> found_;
};

}  // namespace Dovrel::Kestrune
