/*
 * Skips the cracked sprite lookup once crackedSprite is set, and registers the bed.
 */
#include "game/world/WoodenBed.h"

namespace Dovrel::Kestrune {

void WoodenBed::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(WoodenBed, "WoodenBed", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
