/*
 * Weighs a damage value against a threshold and passes what gets through to Play, the one place
 * that reaches the AudioManager.
 */
#include "game/world/BlockSound.h"

#include "engine/random/Random.h"
#include "game/audio/AudioManager.h"

namespace Dovrel::Kestrune::BlockSound {

void Play(audioEnum clip) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(clip, 0);
}

void PlayMetalHit(float _dame) {
  if (_dame <= 20) return;
  // The draw leaves out its upper bound, so it is 0 or 1.
  Play(engine::random().range(0, 2) == 1 ? audioEnum::SteelHit1 : audioEnum::SteelHit2);
}

void PlayWoodHit(float _dame, float threshold) {
  if (_dame > threshold) Play(audioEnum::WoodFalling);
}

}  // namespace Dovrel::Kestrune::BlockSound
