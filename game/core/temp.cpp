/*
 * Registers the empty marker component under the name "temp".
 */
#include "game/core/temp.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(temp, "temp");

}  // namespace Dovrel::Kestrune
