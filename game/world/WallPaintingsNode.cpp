/*
 * Registers the wall painting component with the common block fields alone.
 */
#include "game/world/WallPaintingsNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(WallPaintingsNode, "WallPaintingsNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
