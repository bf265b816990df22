#pragma once
// The sounds the block kinds make when hit, cracked or broken, played through the
// AudioManager (nothing plays while there is none, e.g. in a bare test scene).
#include "game/audio/audioEnum.h"

namespace Dovrel::Kestrune::BlockSound {

void Play(audioEnum clip);
// Metal: above 20 damage, SteelHit1 or SteelHit2 at even odds.
void PlayMetalHit(float _dame);
// Wood: WoodFalling when the damage exceeds `threshold`.
void PlayWoodHit(float _dame, float threshold);

}  // namespace Dovrel::Kestrune::BlockSound
