/*
 * Registers the rubber block component with the common block fields alone.
 */
#include "game/world/RubberNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(RubberNode, "RubberNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
