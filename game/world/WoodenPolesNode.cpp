/*
 * Sends a pole's blows to the wood hit sound with a threshold of 7.
 */
#include "game/world/WoodenPolesNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void WoodenPolesNode::SoundGetDamage(float _dame) {
  BlockSound::PlayWoodHit(_dame, 7);
}

KESTRUNE_COMPONENT(WoodenPolesNode, "WoodenPolesNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
