/*
 * Registers the can with the base block fields, adding none.
 */
#include "game/world/Can.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(Can, "Can", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
