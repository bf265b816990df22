#pragma once
// A rocket engine on a test stand with a launch flame. A tap stops the flame, the next
// one sparks and lights it again; the first crack, break or destruction puts the flame
// out for good. Its break is the usual one (dust and the catalogue's pieces); no
// cracked sprite.
//
// Children: "electricEffect", "launchEffect" (particle systems).
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class RocketEngineNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  engine::Ref<engine::ParticleSystem> electricEffect, launchEffect;
  bool isStopProcess = false;
  bool launchEffectIsOn = true;

  void ClickOn() override;
  bool IsStopped() const override { return isStopProcess; }
  bool IsRunning() const override { return !isStopProcess && launchEffectIsOn; }
  void StopProcess();

 protected:
  void GetAllComponents() override;
  void onDestroy() override { StopProcess(); }
  void InitCrackSprite() override {}
  void OnCrackedEvent() override { StopProcess(); }
  void OnBrokenEvent() override;
};

}  // namespace Dovrel::Kestrune
