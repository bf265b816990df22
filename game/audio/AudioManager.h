#pragma once
// Plays the game's sound clips by audioEnum.
//
// InitAudioClip builds the catalogue: one AudioClipInfo per clip with its base volume,
// the minimum interval between two starts, a loop flag and a volume class, and one sound
// player (an AudioSource on the manager's node). PlaySound starts a copy on the entry's
// first idle player, or on a new one when all are busy, so an entry's player count is
// the most copies that ever sounded at once. The interval is the only limit on how often
// a clip starts; a looping clip has one copy at a time.
//
//   AudioManager::instance->PlaySound(audioEnum::BombFalling, 1.2f);
//   AudioManager::instance->StopSound(audioEnum::TimeBomb);
//
// Volumes: effect players play at volume x EffectVolumeValue / 100, button players at
// volume x ButtonVolumeValue / 100 (AudioSettings), plain players at their volume; above
// 1 is full volume. They follow the settings when created and at every settings save.
//
// Button players keep real time; all others are world sounds: pitched to the game's
// speed and held while it is paused (TimeControl sets both on the sound device).
//
// The manager survives scene loads: the first instance registers and keeps its node; a
// copy brought by a reloaded scene removes its node without registering. A new
// InitAudioClip releases the previous catalogue's players (and their settings
// callbacks) and starts each entry with one new player.
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/audio/audioEnum.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class AudioManager : public BaseSingleton<AudioManager> {
 public:
  enum class AudioType : int { normal = 0, button = 1, effect = 2 };

  class AudioClipInfo {
   public:
    AudioClipInfo() = default;
    AudioClipInfo(AudioClipInfo&&) = default;
    AudioClipInfo& operator=(AudioClipInfo&&) = default;
    AudioClipInfo(const AudioClipInfo&) = delete;
    AudioClipInfo& operator=(const AudioClipInfo&) = delete;

    std::string clipPath;                                     // "AudioClip/GlassHit"
    engine::ClipRef audioClip;                                // nullptr without a sound device
    std::vector<engine::Ref<engine::AudioSource>> audioSource;  // in creation order
    float volume = 1;
    float lastTimePlayClip = std::numeric_limits<float>::lowest();  // on ClockNow()
    float delayTime = 0;  // minimum seconds between two starts
    bool isLoop = false;
    AudioType audioType = AudioType::normal;
    engine::Ref<engine::Node> holder;  // the node the players are added to

    // Adds a player for this clip to `holder`, not playing, at the volume of its class,
    // and subscribes it to the settings saves.
    engine::AudioSource* CreateNewAudioSourceSource();
    // Starts one copy after `_delay` seconds (0: now) unless the interval has not passed
    // or the loop already sounds. True when a copy was started.
    bool PlayAudioSource(float _delay);
    void StopAudioSource();
    int PlayingCount() const;
    // The volume a player of this entry gets under the current settings.
    float ClassVolume() const;
    // Removes the players from their node and their settings callbacks.
    void Release();
  };

  // A start accepted by PlaySound (for diagnostics and headless checks).
  struct StartRecord {
    audioEnum clip;
    float time;   // game time of the request
    float delay;  // seconds until it sounds
  };

  std::map<audioEnum, AudioClipInfo> soundList;

  // The clock of the start intervals: real time, so that a frozen world (the block
  // editor, a pause) does not silence the buttons.
  static float ClockNow();

  ~AudioManager() override;

  void InitAudioClip();
  void PlaySound(audioEnum _clipID, float _delay = 0);
  void StopSound(audioEnum _clipID);
  void StopAllSounds();
  void PlayButtonAudio();
  void PlayFireSpearSound();

  // The starts since the last call, oldest first (at most MAX_START_RECORDS; the count
  // of older ones dropped meanwhile goes to `dropped`).
  std::vector<StartRecord> TakeStartedClips(int* dropped = nullptr);
  static constexpr size_t MAX_START_RECORDS = 1000;

 protected:
  void onCreate() override;

 private:
  void ReleaseCatalogue();
  void Record(audioEnum clip, float delay);

  std::vector<StartRecord> started_;
  int startedDropped_ = 0;
};

}  // namespace Dovrel::Kestrune
