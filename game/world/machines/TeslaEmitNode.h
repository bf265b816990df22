#pragma once
// A Tesla coil. A tap makes it spark once or twice while it has health left. It shows
// no crack; at 0 health it stays as a shrunken grey wreck without its sparks, dust or
// pieces.
//
// Child: "electricEffect" (particle system).
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class TeslaEmitNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  static constexpr float wreckScale = 0.75f;

  engine::Ref<engine::ParticleSystem> electricEffect;

  void ClickOn() override;
  bool IsStopped() const override { return health() <= 0; }
  bool IsRunning() const override { return health() > 0; }

 protected:
  void GetAllComponents() override;
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override {}
  void OnBrokenEvent() override;
};

}  // namespace Dovrel::Kestrune
