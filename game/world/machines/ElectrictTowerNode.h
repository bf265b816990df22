#pragma once
// A pylon with a row of lamps that light one after another. A tap shows or hides the
// whole row; the first crack, break, destruction or vines switch it off for good. It
// shows no cracked sprite and leaves no pieces (its break is dust only).
//
// Children: "lightParent" (the lamps, in order).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class ElectrictTowerNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  engine::Ref<engine::Node> lightParent;
  std::vector<engine::Ref<engine::Node>> lightT;
  bool isTurnOffButtons = false;

  void ClickOn() override;
  bool IsStopped() const override { return isTurnOffButtons; }
  bool IsRunning() const override { return !isTurnOffButtons && MachineParts::IsActive(lightParent.get()); }
  void TurnOffButtons();
  void ICreateVines() override;

 protected:
  void GetAllComponents() override;
  void onEnable() override;
  void onDestroy() override { TurnOffButtons(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { TurnOffButtons(); }
  void OnBrokenEvent() override;

 private:
  engine::Routine LightAuto();
  engine::RoutineHandle lamps_;
};

}  // namespace Dovrel::Kestrune
