/*
 * Flips a boolean when a press is released over the control, and shows it by activating a
 * checkmark node or by drawing a switch. setIsOn() ignores an unchanged state and updates the node
 * before handlers run.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"

namespace engine {

void Toggle::setIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  applyToNodes();
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::applyToNodes() {
  if (!node()) return;
  if (Node* c = checkmark.get(); c && c->activeSelf() != isOn_) c->setActive(isOn_);
}

void Toggle::onRelease(Vec2, bool over) {
  if (over) setIsOn(!isOn_);
}

void Toggle::draw(const UiDrawArgs& a) {
  if (checkmark) return;
  bool disabled = !interactable;
  uilook::toggleSwitch(a.painter, a.rect, isOn_, uilook::stateColor(onColor, false, disabled),
                       uilook::stateColor(offColor, false, disabled),
                       uilook::stateColor(knobColor, pressedLook(), disabled));
}

}  // namespace engine
