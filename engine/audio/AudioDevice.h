#pragma once
// The sound output: clips loaded from recipes, players, and the back end they play on.
//
// Time: the device runs on the real time given to update() (seconds, any origin), once per
// frame; tests drive the clock by calling update() with made-up times.
//
// World and interface sounds: a player's sounds belong to the world (the default) or to
// the interface (SoundClock). World sounds follow the world's clock: setWorldSpeed plays
// them faster and higher (2) or slower and lower (0.25), also while they sound, and
// setPaused holds them and their delayed starts; a world sound started while paused
// waits for the resume. Their delays count world seconds. Interface sounds (buttons)
// always play at their own rate, on real time.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"

namespace engine {

class AudioOutput;

enum class AudioBackend {
  Mixer,   // SDL_mixer on the sound device
  Silent,  // no device: tests and headless runs; sounds "play" for their clip's length
};

struct AudioDeviceOptions {
  AudioBackend backend = AudioBackend::Mixer;  // Mixer falls back to Silent if the device fails
#ifdef KESTRUNE_ASSETS_DIR
  std::string assetsRoot = KESTRUNE_ASSETS_DIR;
#else
  std::string assetsRoot = "assets";
#endif
  int channels = 128;  // sounds that can play together
};

class AudioDevice {
 public:
  explicit AudioDevice(AudioDeviceOptions options = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioBackend backend() const { return backend_; }

  // "AudioClip/GlassHit" renders <assetsRoot>/AudioClip/GlassHit.json once and caches it by
  // path. A missing or bad recipe gives an empty clip (one log line).
  ClipRef loadClip(std::string_view path);
  // Wraps rendered PCM for this device (not cached).
  ClipRef makeClip(std::string name, Clip pcm);

  // Once per frame: starts due delayed sounds and frees channels whose sound ended.
  void update(double realNow);
  double now() const { return now_; }

  void stopAll();
  // Holds the world's sounds and their delayed starts until unpaused.
  void setPaused(bool on);
  bool paused() const { return paused_; }
  // The world's speed (> 0; 1 is normal): world sounds play at this rate.
  void setWorldSpeed(float speed);
  float worldSpeed() const { return worldSpeed_; }
  double worldNow() const { return worldNow_; }  // the world sounds' clock
  int playingCount() const;                       // channels sounding now
  // The device of the running engine (the last one constructed), or nullptr.
  static AudioDevice* current();
  float channelVolume(int channel) const;  // as applied to the back end (0..1)
  float channelRate(int channel) const;    // as applied to the back end; 1 when idle

 private:
  friend class AudioPlayer;
  struct PlayerSlot {
    bool used = false;
    ClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    int channel = -1;
    double startAt = -1.0;  // pending delayed start, < 0 when none (on its clock)
    SoundClock clock = SoundClock::World;
  };
  bool world(std::uint32_t slot) const { return slots_[slot].clock == SoundClock::World; }
  double clockOf(std::uint32_t slot) const { return world(slot) ? worldNow_ : now_; }

  std::uint32_t acquireSlot(ClipRef clip, float volume, bool loop);
  void releaseSlot(std::uint32_t slot);
  void start(std::uint32_t slot);
  void startDelayed(std::uint32_t slot, double seconds);
  void stop(std::uint32_t slot);
  void setVolume(std::uint32_t slot, float volume);
  bool isPlaying(std::uint32_t slot) const;
  void cancelPending(std::uint32_t slot);
  void releaseChannel(std::uint32_t slot);
  int freeChannel() const;

  std::unique_ptr<AudioOutput> output_;  // declared first, so destroyed after the clips
  AudioBackend backend_ = AudioBackend::Silent;
  std::string assetsRoot_;
  double now_ = 0.0;       // real time
  double worldNow_ = 0.0;  // advances at worldSpeed_ while not paused
  bool clockStarted_ = false, paused_ = false;
  float worldSpeed_ = 1.0f;
  std::vector<PlayerSlot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> pending_;  // slots with a delayed start
  std::vector<int> owners_;             // channel -> slot, -1 when free
  std::vector<int> finished_;           // scratch for update()
  std::unordered_map<std::string, ClipRef> clips_;
  bool warnedFull_ = false;
};

}  // namespace engine
