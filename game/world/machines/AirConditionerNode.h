#pragma once
// An air conditioner whose display shows a temperature ("-" and 5 ... 119). A tap swaps
// the display for its cover and back, with a new temperature each time the display
// comes back; a crack or its break switch the display off for good. No cracked sprite,
// no pieces.
//
// Children: "temperatureCanvas" > "temperatureText" (a text), "coverScreen".
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace engine {
class TextRenderer;
}

namespace Dovrel::Kestrune {

class AirConditionerNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  engine::Ref<engine::TextRenderer> temperatureText;
  engine::Ref<engine::Node> coverScreen;
  bool isTurnOffScreen = false;

  void ClickOn() override;
  bool IsStopped() const override { return isTurnOffScreen; }
  bool IsRunning() const override { return MachineParts::IsActive(textNode()); }
  void TurnOffScreen();

 protected:
  void GetAllComponents() override;
  void onEnable() override;
  void onDestroy() override { TurnOffScreen(); }
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { TurnOffScreen(); }
  void OnBrokenEvent() override;

 private:
  void NewTemperature();
  engine::Node* textNode() const;
};

}  // namespace Dovrel::Kestrune
