/*
 * Draws a string at a pixel size scaled from reference units, skipping invisible text.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::draw(const UiDrawArgs& a) {
  Color c = drawColor();
  if (text.empty() || c.a <= 0 || fontSize <= 0) return;
  a.painter.text(text, a.rect, fontSize * a.pxPerUnit, c, alignment, bold);
}

}  // namespace engine
