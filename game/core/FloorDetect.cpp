/*
 * Makes FloorDetect known as a component type; it names no fields.
 */
#include "game/core/FloorDetect.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(FloorDetect, "FloorDetect");

}  // namespace Dovrel::Kestrune
