/*
 * Leaves the drawing to the target graphic, which prepareLook() tints by state, and paints a
 * built-in box only when there is none.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace engine {

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return node() ? node()->getComponent<Image>() : nullptr;
}

void Button::prepareLook() {
  Graphic* g = target();
  if (!g) return;
  // Disabled wins over pressed.
  if (!interactable)
    g->setStateLook(disabledTint, true);
  else
    g->setStateLook(pressedLook() ? pressedTint : normalTint, false);
}

void Button::draw(const UiDrawArgs& a) {
  if (target()) return;
  uilook::roundedBox(a.painter, a.rect, cornerRadius * a.pxPerUnit,
                     uilook::stateColor(color, pressedLook(), !interactable));
}

void Button::onRelease(Vec2, bool over) {
  // A press released elsewhere does not click.
  if (over) onClick.invoke();
}

}  // namespace engine
