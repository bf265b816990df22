/*
 * Looks up the doors' shared cracked sprite once and follows each blow with a wood sound, even one
 * that breaks the door.
 */
#include "game/world/WoodenDoor.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void WoodenDoor::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

void WoodenDoor::Damage(float _dame) {
  BlockBase::Damage(_dame);
  BlockSound::PlayWoodHit(_dame, 3);
}

KESTRUNE_COMPONENT(WoodenDoor, "WoodenDoor", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
