#pragma once
// A conveyor whose wheels turn while it runs. A tap stops the wheels or starts them
// again from rotation 0; the first crack, break or destruction stops them for good. At
// 0 health it stays in place, dead, without dust or pieces. No cracked sprite.
//
// Children: "wheelParent" (the wheels).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenRef.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class ConveyorNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  std::vector<engine::Ref<engine::Node>> wheels;
  bool isStopButtons = false;

  void ClickOn() override;
  bool IsStopped() const override { return isStopButtons; }
  bool IsRunning() const override { return WheelsTurning(); }
  void StopButtons();
  bool WheelsTurning() const;

 protected:
  void GetAllComponents() override;
  void onEnable() override;
  void onDestroy() override { StopButtons(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { StopButtons(); }
  void OnBrokenEvent() override { StopButtons(); }

 private:
  void StartWheels();
  void StopWheels();
  std::vector<engine::TweenRef> wheelTurns_;
};

}  // namespace Dovrel::Kestrune
