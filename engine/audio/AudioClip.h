#pragma once
// A clip ready to play on one AudioDevice: the rendered PCM plus the back end's copy of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, Clip pcm);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const Clip& pcm() const { return pcm_; }
  double seconds() const { return pcm_.seconds(); }
  bool empty() const { return pcm_.empty(); }

 private:
  friend class MixerOutput;
  std::string name_;
  Clip pcm_;
  std::vector<std::uint8_t> devicePcm_;  // pcm_ in the device format; the chunk points into it
  Mix_Chunk* chunk_ = nullptr;
};

// Clips are shared by the device's cache and the players that use them.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
