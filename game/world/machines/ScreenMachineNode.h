#pragma once
// A machine with a screen that runs while it is enabled, that a tap shows or hides and
// that goes dark for good on the first crack, break or destruction. No cracked sprite,
// no pieces. Subclasses say what the screen is (IsRunning), how it starts, how a tap
// toggles it and what switching it off hides.
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"

namespace Dovrel::Kestrune {

class ScreenMachineNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  bool isTurnOffScreen = false;

  // Nothing once the screen is off.
  void ClickOn() final {
    if (!isTurnOffScreen) ToggleScreen();
  }
  bool IsStopped() const override { return isTurnOffScreen; }
  // One-way: sets isTurnOffScreen and hides the screen the first time.
  void TurnOffScreen() {
    if (isTurnOffScreen) return;
    isTurnOffScreen = true;
    HideScreen();
  }

 protected:
  // When the block is enabled and its screen is not off.
  virtual void StartScreen() = 0;
  virtual void ToggleScreen() = 0;
  virtual void HideScreen() = 0;

  void onEnable() override {
    BlockBase::onEnable();
    if (!isTurnOffScreen) StartScreen();
  }
  void onDestroy() override { TurnOffScreen(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { TurnOffScreen(); }
};

}  // namespace Dovrel::Kestrune
