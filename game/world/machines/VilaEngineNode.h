#pragma once
// An engine with two pulsing gauges. A tap shakes it (0.14); the first crack, break or
// destruction kills and hides the gauges for good. At 0 health it stays in place,
// dead, without dust or pieces. No cracked sprite.
//
// Children: "vibrateAxis", "powerBar1", "powerBar2".
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class VilaEngineNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  static constexpr float shakeStrength = 0.14f;

  engine::Ref<engine::Node> vibrateAxis, powerBar1, powerBar2;
  bool isStopProcess = false;

  void ClickOn() override;
  bool IsStopped() const override { return isStopProcess; }
  bool IsRunning() const override { return !isStopProcess; }
  void StopProcess();

 protected:
  void GetAllComponents() override;
  void onDestroy() override { StopProcess(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { StopProcess(); }
  void OnBrokenEvent() override { StopProcess(); }
};

}  // namespace Dovrel::Kestrune
