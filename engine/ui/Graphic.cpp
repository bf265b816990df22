/*
 * Greys the colour before tinting it, so the tint's own hue survives on a disabled control.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiLook.h"

namespace engine {

Color Graphic::drawColor() const { return uilook::multiply(grey_ ? uilook::grey(color) : color, stateTint_); }

}  // namespace engine
