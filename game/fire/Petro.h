#pragma once
// The petrol block: a fuel block that leaves no pieces; its blast searches the six
// world-object layers (class-wide, set when the first petrol block starts).
#include "game/fire/FuelBlock.h"

namespace Dovrel::Kestrune {

class Petro : public FuelBlock {
 public:
  static constexpr BlastValues values{5.0f, 140.0f, 7, {20, 30}};
  static inline int32_t canApplyForceLayer = -1;

  const BlastValues& Blast() const override { return values; }
  int32_t BlastLayers() const override { return canApplyForceLayer; }

 protected:
  void InitData() override;
  void CreateBreakParts() override {}
};

}  // namespace Dovrel::Kestrune
