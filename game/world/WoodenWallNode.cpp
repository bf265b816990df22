/*
 * Replaces the block's damage sound with a wood hit, passing on the damage and a 7.
 */
#include "game/world/WoodenWallNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void WoodenWallNode::SoundGetDamage(float _dame) {
  BlockSound::PlayWoodHit(_dame, 7);
}

KESTRUNE_COMPONENT(WoodenWallNode, "WoodenWallNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
