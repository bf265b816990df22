/*
 * Runs the base InitCrackSprite only while the class's shared sprite is null.
 */
#include "game/world/WoodenStair.h"

namespace Dovrel::Kestrune {

void WoodenStair::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(WoodenStair, "WoodenStair", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
