/*
 * Fills in the screen steps that ScreenMachineNode calls, using a text node and a cover node. The
 * text node's active flag is the only record of whether the display is on. Taps arrive through
 * ToggleScreen until TurnOffScreen has run.
 */
#include "game/world/machines/AirConditionerNode.h"

#include <string>

#include "engine/random/Random.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void AirConditionerNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  if (engine::Node* text = Child(node(), "temperatureText")) temperatureText = text->getComponent<engine::TextRenderer>();
  coverScreen = Child(node(), "coverScreen");
}

engine::Node* AirConditionerNode::textNode() const { return temperatureText ? temperatureText->node() : nullptr; }

void AirConditionerNode::NewTemperature() {
  // The upper bound is excluded; a roll of 18 shows "-18".
  if (temperatureText) temperatureText->setText("-" + std::to_string(engine::random().range(5, 120)));
}

void AirConditionerNode::ToggleScreen() {
  const bool show = !IsActive(textNode());
  // Set before the node is shown, so the previous number does not reappear.
  if (show) NewTemperature();
  SetActive(textNode(), show);
  SetActive(coverScreen.get(), !show);
}

void AirConditionerNode::HideScreen() { SetActive(textNode(), false); }

void AirConditionerNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  // ScreenMachineNode handles cracks and destruction but not the break, so it is done here.
  TurnOffScreen();
}

KESTRUNE_COMPONENT(AirConditionerNode, "AirConditionerNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
