/*
 * Switches the node's own active flag, while shown() asks the whole hierarchy and so stays false
 * under an inactive parent.
 */
#include "engine/ui/Panel.h"

#include "engine/scene/Node.h"

namespace engine {

void Panel::show() {
  if (node()) node()->setActive(true);
}
void Panel::hide() {
  if (node()) node()->setActive(false);
}
bool Panel::shown() const { return node() && node()->activeInHierarchy(); }

void Panel::draw(const UiDrawArgs& a) {
  if (background) uilook::roundedBox(a.painter, a.rect, cornerRadius * a.pxPerUnit, drawColor());
}

}  // namespace engine
