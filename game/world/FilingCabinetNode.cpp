/*
 * Registers the filing cabinet component with the common block fields alone.
 */
#include "game/world/FilingCabinetNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(FilingCabinetNode, "FilingCabinetNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
