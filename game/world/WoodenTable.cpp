/*
 * Leaves a crackedSprite that is already set alone; otherwise the base setup runs.
 */
#include "game/world/WoodenTable.h"

namespace Dovrel::Kestrune {

void WoodenTable::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(WoodenTable, "WoodenTable", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
