#pragma once
// A sound player: one clip, a volume and a loop flag; plays one sound at a time.
//
// The player is a handle: its state lives in the AudioDevice, so players can be moved
// freely (kept in vectors). The device must outlive its players. A default-constructed
// player, or one without a clip (or with an empty clip), plays silently.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice;

// Whose time a sound keeps (see AudioDevice): the world's, or the interface's.
enum class SoundClock { World, Interface };

class AudioPlayer {
 public:
  AudioPlayer() = default;
  // Not playing on creation.
  explicit AudioPlayer(AudioDevice& device, ClipRef clip = nullptr, float volume = 1.0f, bool loop = false);
  ~AudioPlayer();
  AudioPlayer(AudioPlayer&& other) noexcept;
  AudioPlayer& operator=(AudioPlayer&& other) noexcept;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // The clip and loop flag apply from the next start.
  void setClip(ClipRef clip);
  const ClipRef& clip() const;
  void setLoop(bool loop);
  bool loop() const;
  // World (the default) or interface; applies from the next start.
  void setClock(SoundClock clock);
  SoundClock clock() const;
  // 0..1; above 1 plays at full volume, below 0 silent. Applies at once to a playing sound.
  void setVolume(float volume);
  float volume() const;  // as set, unclamped

  void play();                      // restarts if already playing
  void playDelayed(double seconds);  // on real time; replaces a sound or start in progress
  void stop();                      // also cancels a pending delayed start
  // True while a delayed start is pending or the sound is still sounding.
  bool isPlaying() const;
  // The mixer channel in use, -1 when none (for diagnostics).
  int channel() const;

 private:
  void release();
  AudioDevice* device_ = nullptr;
  std::uint32_t slot_ = 0;
};

}  // namespace engine
