#pragma once
// Internal: a back end without a device. A sound "plays" for its clip's length divided by
// its rate on the device's real-time clock, not counting the time it is held; looping
// sounds play until halted.
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentOutput final : public AudioOutput {
 public:
  explicit SilentOutput(int channels);

  int channelCount() const override { return static_cast<int>(channels_.size()); }
  void prepare(AudioClip&) override {}
  bool start(int channel, const AudioClip& clip, bool loop, float volume, float rate, double now) override;
  void setVolume(int channel, float volume) override { channels_[channel].volume = volume; }
  float volume(int channel) const override { return channels_[channel].volume; }
  void setRate(int channel, float rate, double now) override;
  float rate(int channel) const override { return channels_[channel].rate; }
  void setChannelPaused(int channel, bool on, double now) override;
  void halt(int channel) override { channels_[channel].busy = false; }
  bool playing(int channel, double now) const override;
  void takeFinished(double now, std::vector<int>& out) override;

 private:
  struct Channel {
    bool busy = false;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    float rate = 1.0f;
    double left = 0.0;   // seconds of the clip still to play at `since`
    double since = 0.0;  // when `left` was last brought up to date
    double leftAt(double now) const { return paused ? left : left - (now - since) * rate; }
    void settle(double now) {
      left = leftAt(now);
      since = now;
    }
  };
  std::vector<Channel> channels_;
};

}  // namespace engine
