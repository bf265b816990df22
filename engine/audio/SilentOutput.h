#pragma once
// Internal: a back end without a device. A sound "plays" for its clip's length on the
// device's real-time clock; looping sounds play until halted.
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentOutput final : public AudioOutput {
 public:
  explicit SilentOutput(int channels);

  int channelCount() const override { return static_cast<int>(channels_.size()); }
  void prepare(AudioClip&) override {}
  bool start(int channel, const AudioClip& clip, bool loop, float volume, double now) override;
  void setVolume(int channel, float volume) override { channels_[channel].volume = volume; }
  float volume(int channel) const override { return channels_[channel].volume; }
  void halt(int channel) override { channels_[channel].busy = false; }
  bool playing(int channel, double now) const override;
  void takeFinished(double now, std::vector<int>& out) override;

 private:
  struct Channel {
    bool busy = false;
    bool loop = false;
    double end = 0.0;
    float volume = 1.0f;
  };
  std::vector<Channel> channels_;
};

}  // namespace engine
