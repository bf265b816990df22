/*
 * Registers the wooden furniture base with the common block fields alone.
 */
#include "game/world/WoodenObject.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(WoodenObject, "WoodenObject", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
