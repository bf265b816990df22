#pragma once
// An air conditioner whose display shows a temperature ("-" and 5 ... 119). A tap swaps
// the display for its cover and back, with a new temperature each time the display
// comes back; a crack or its break switch the display off for good.
//
// Children: "temperatureCanvas" > "temperatureText" (a text), "coverScreen".
#include "engine/core/Ref.h"
#include "game/world/machines/MachineParts.h"
#include "game/world/machines/ScreenMachineNode.h"

namespace engine {
class TextRenderer;
}

namespace Dovrel::Kestrune {

class AirConditionerNode : public ScreenMachineNode {
 public:
  engine::Ref<engine::TextRenderer> temperatureText;
  engine::Ref<engine::Node> coverScreen;

  bool IsRunning() const override { return MachineParts::IsActive(textNode()); }

 protected:
  void GetAllComponents() override;
  void StartScreen() override { NewTemperature(); }
  void OnBrokenEvent() override;
  void ToggleScreen() override;
  void HideScreen() override;

 private:
  void NewTemperature();
  engine::Node* textNode() const;
};

}  // namespace Dovrel::Kestrune
