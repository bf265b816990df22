#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, Clip pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);  // also stops channels still playing it
}

}  // namespace engine
