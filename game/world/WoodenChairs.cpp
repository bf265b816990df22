/*
 * Skips the cracked sprite lookup once crackedSprite is set, and registers the chairs.
 */
#include "game/world/WoodenChairs.h"

namespace Dovrel::Kestrune {

void WoodenChairs::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(WoodenChairs, "WoodenChairs", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
