#pragma once
// The gas block: a fuel block whose blast searches the layers set on its template
// ("canApplyForceLayer", a list of layer names) and which breaks into burning pieces
// (GasPart) that fly off at 15 to 20 units/s.
#include "game/fire/FuelBlock.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

class Gas : public FuelBlock {
 public:
  static constexpr BlastValues values{3.5f, 10.0f, 5, {20, 40}};
  LayerMaskField canApplyForceLayer;

  const BlastValues& Blast() const override { return values; }
  int32_t BlastLayers() const override { return canApplyForceLayer.value; }

 protected:
  engine::Vec2 GetRandomSpeedForBreakPart() override;
};

}  // namespace Dovrel::Kestrune
