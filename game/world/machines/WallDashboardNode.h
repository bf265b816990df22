#pragma once
// A wall panel whose red and green lamps take turns every 10 s. A tap swaps the lamps
// and restarts the cycle (a lamp the tap lit stays 10 s); the first crack, break or
// destruction stops the cycle and darkens both lamps for good. At 0 health it stays in
// place, dead, without dust or pieces. No cracked sprite.
//
// Children: "redLight", "greenLight".
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class WallDashboardNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  static constexpr float turnTime = 10;

  engine::Ref<engine::Node> redLight, greenLight;
  bool isTurnOffButtons = false;

  void ClickOn() override;
  bool IsStopped() const override { return isTurnOffButtons; }
  bool IsRunning() const override { return MachineParts::IsActive(redLight.get()) || MachineParts::IsActive(greenLight.get()); }
  void TurnOffButtons();

 protected:
  void GetAllComponents() override;
  void onEnable() override;
  void onDestroy() override { TurnOffButtons(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { TurnOffButtons(); }
  void OnBrokenEvent() override { TurnOffButtons(); }

 private:
  engine::Routine ChangerLightButtonAuto(bool _delay1Turn);
  engine::RoutineHandle cycle_;
};

}  // namespace Dovrel::Kestrune
