#pragma once
// A burning piece of a gas block: from 0.5 s after it appears, six times at random
// 1 to 5 s intervals, it sets alight the first unburnt world object among the first
// three colliders within burnRadius ("canBurnLayer", a list of layer names).
#include <vector>

#include "game/world/BrockenPart.h"
#include "game/world/DigInGround.h"

namespace engine {
class Collider;
}

namespace Dovrel::Kestrune {

class GasPart : public BrockenPart {
 public:
  static constexpr float burnRadius = 0.4f;
  static constexpr int blockAffectedByFire = 3;
  LayerMaskField canBurnLayer;
  int ignitions = 0;  // objects this piece set alight

  void BurnAround();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine BurnRoutine();
  engine::RoutineHandle burnRoutine_;
  static inline std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
