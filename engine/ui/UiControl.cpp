/*
 * Tracks one pointer press and passes it to the onPress, onDrag and onRelease hooks; drag() and
 * release() do nothing without a press() before them, and cancel() ends the press without a hook.
 */
#include "engine/ui/UiControl.h"

namespace engine {

void UiControl::press(Vec2 px) {
  held_ = true;
  over_ = true;
  onPress(px);
}

void UiControl::drag(Vec2 px, bool over) {
  if (!held_) return;
  over_ = over;
  onDrag(px);
}

void UiControl::release(Vec2 px, bool over) {
  if (!held_) return;
  held_ = false;
  over_ = false;
  onRelease(px, over && interactable && isActiveAndEnabled());
}

void UiControl::cancel() {
  held_ = false;
  over_ = false;
}

void UiControl::onDisable() { cancel(); }

}  // namespace engine
