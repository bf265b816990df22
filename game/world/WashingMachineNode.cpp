/*
 * Registers the washing machine component with the common block fields alone.
 */
#include "game/world/WashingMachineNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(WashingMachineNode, "WashingMachineNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
