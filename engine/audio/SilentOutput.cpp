#include "engine/audio/SilentOutput.h"

namespace engine {

SilentOutput::SilentOutput(int channels) : channels_(static_cast<std::size_t>(channels)) {}

bool SilentOutput::start(int channel, const AudioClip& clip, bool loop, float volume, double now) {
  if (clip.empty()) return false;
  channels_[channel] = Channel{true, loop, now + clip.seconds(), volume};
  return true;
}

bool SilentOutput::playing(int channel, double now) const {
  const Channel& c = channels_[channel];
  return c.busy && (c.loop || now < c.end);
}

void SilentOutput::takeFinished(double now, std::vector<int>& out) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.busy && !c.loop && now >= c.end) {
      c.busy = false;
      out.push_back(static_cast<int>(i));
    }
  }
}

}  // namespace engine
