#pragma once
// Internal: the SDL_mixer back end. Only one can be open at a time (SDL_mixer is global).
// SDL_mixer has no rate control: every sound runs through a channel effect that reads
// its clip at the channel's rate (resampleS16), so a rate change applies mid-sound and
// costs no extra copies of the clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class MixerOutput final : public AudioOutput {
 public:
  // Opens the sound device; nullptr (with the reason in error) when it cannot.
  static std::unique_ptr<MixerOutput> open(int channels, std::string& error);
  ~MixerOutput() override;

  int channelCount() const override { return channels_; }
  void prepare(AudioClip& clip) override;
  bool start(int channel, const AudioClip& clip, bool loop, float volume, float rate, double now) override;
  void setVolume(int channel, float volume) override;
  float volume(int channel) const override;
  void setRate(int channel, float rate, double now) override;
  float rate(int channel) const override;
  void setChannelPaused(int channel, bool on, double now) override;
  void halt(int channel) override;
  bool playing(int channel, double now) const override;
  void takeFinished(double now, std::vector<int>& out) override;

 private:
  MixerOutput(int channels, int frequency, unsigned short format, int deviceChannels);

  int channels_;
  int frequency_;
  unsigned short format_;
  int deviceChannels_;
};

}  // namespace engine
