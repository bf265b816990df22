/*
 * Registers this uncracking block type with only the common block fields.
 */
#include "game/world/NotCrackAndBrockenNoPartsNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(NotCrackAndBrockenNoPartsNode, "NotCrackAndBrockenNoPartsNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
