#pragma once
// Machines that shudder when tapped: a tap shakes their "vibrateAxis" sideways (0.16);
// the first crack, break or destruction stops that for good. Their break is the usual
// one (dust and the catalogue's pieces); no cracked sprite. ElevatorMotor also cuts a
// shake short when it stops.
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class CentrifugalFurnaceNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  static constexpr float shakeStrength = 0.16f;

  engine::Ref<engine::Node> vibrateAxis;
  bool isStopVibrate = false;

  void ClickOn() override;
  bool IsStopped() const override { return isStopVibrate; }
  bool IsRunning() const override { return !isStopVibrate; }
  virtual void StopVibrate();

 protected:
  void GetAllComponents() override;
  void onDestroy() override { StopVibrate(); }
  void InitCrackSprite() override {}
  void OnCrackedEvent() override { StopVibrate(); }
  void OnBrokenEvent() override;
};

class ElevatorMotor : public CentrifugalFurnaceNode {
 public:
  void StopVibrate() override;
};

}  // namespace Dovrel::Kestrune
