/*
 * Registers the oven component with the common block fields alone.
 */
#include "game/world/OvenNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(OvenNode, "OvenNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
