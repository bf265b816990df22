/*
 * Sends a cabinet's blows to the wood hit sound with a threshold of 3.
 */
#include "game/world/WoodenCabinet.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void WoodenCabinet::SoundGetDamage(float _dame) {
  BlockSound::PlayWoodHit(_dame, 3);
}

KESTRUNE_COMPONENT(WoodenCabinet, "WoodenCabinet", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
