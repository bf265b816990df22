#pragma once
// A mainframe cabinet: its buttons light in turn and its engine bar pulses. A tap
// shows or hides the bar and the button row; the first crack, break or destruction
// stops both and hides them for good. At 0 health it stays in place and sparks once,
// without dust or pieces. No cracked sprite.
//
// Children: "buttonParent" (the buttons, in order), "engineBar", "electricEffect".
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class ComputerTreeNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  static constexpr float buttonDelay = 0.13f;

  engine::Ref<engine::Node> buttonParent;
  std::vector<engine::Ref<engine::Node>> buttons;
  engine::Ref<engine::Node> engineBar;
  engine::Ref<engine::ParticleSystem> electricEffect;
  bool isStopButtons = false;

  void ClickOn() override;
  bool IsStopped() const override { return isStopButtons; }
  bool IsRunning() const override { return !isStopButtons && MachineParts::IsActive(buttonParent.get()); }
  void StopButtons();

 protected:
  void GetAllComponents() override;
  void onEnable() override;
  void onDestroy() override { StopButtons(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { StopButtons(); }
  void OnBrokenEvent() override;

 private:
  engine::Routine ButtonsAuto();
  engine::RoutineHandle buttons_;
};

}  // namespace Dovrel::Kestrune
