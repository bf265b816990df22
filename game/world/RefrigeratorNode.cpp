/*
 * Registers the refrigerator component with the common block fields alone.
 */
#include "game/world/RefrigeratorNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(RefrigeratorNode, "RefrigeratorNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
