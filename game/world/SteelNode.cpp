/*
 * Sends the strength of a blow to the metal hit sound and registers steel.
 */
#include "game/world/SteelNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void SteelNode::SoundGetDamage(float _dame) {
  BlockSound::PlayMetalHit(_dame);
}

KESTRUNE_COMPONENT(SteelNode, "SteelNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
