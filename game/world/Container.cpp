/*
 * Hands each damage value to the shared metal sound, which applies the threshold.
 */
#include "game/world/Container.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void Container::SoundGetDamage(float _dame) {
  BlockSound::PlayMetalHit(_dame);
}

KESTRUNE_COMPONENT(Container, "Container", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
