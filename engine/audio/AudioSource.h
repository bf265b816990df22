#pragma once
// A sound player on a node: the component form of AudioPlayer, added by templates or at
// run time. Its sounds are the world's unless set to the interface's clock (see
// AudioDevice: world sounds follow the world's speed and pause). Without an audio device
// (or without a clip) it plays silently.
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clipPath;  // "AudioClip/GlassHit"
  float volume = 1;
  bool loop = false;
  bool playOnEnable = false;

  int activationOrder() const override { return kBuiltinOrder; }
  void onEnable() override;
  void onDisable() override;

  // Sets the clip from a resource path (loaded once, cached by the device).
  void setClip(const std::string& path);
  void setClip(ClipRef clip);
  void setVolume(float v);
  void setLoop(bool on);
  void setClock(SoundClock clock);
  void play();
  void playDelayed(double seconds);
  void stop();
  bool isPlaying() const { return player_.isPlaying(); }
  AudioPlayer& player() { return ensure(); }

 private:
  AudioPlayer& ensure();
  AudioPlayer player_;
  SoundClock clock_ = SoundClock::World;
  bool bound_ = false;
};

void registerAudioComponents();

}  // namespace engine
