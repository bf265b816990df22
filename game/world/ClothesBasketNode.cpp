/*
 * Registers this block kind with the base block fields alone.
 */
#include "game/world/ClothesBasketNode.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(ClothesBasketNode, "ClothesBasketNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
