/*
 * Tracks playback by arithmetic on the caller's clock. A channel stores the clip seconds left at a
 * known moment, and leftAt works out the rest on demand.
 */
#include "engine/audio/SilentOutput.h"

namespace engine {

SilentOutput::SilentOutput(int channels) : channels_(static_cast<std::size_t>(channels)) {}

bool SilentOutput::start(int channel, const AudioClip& clip, bool loop, float volume, float rate, double now) {
  if (clip.empty() || !(rate > 0.0f)) return false;
  Channel& c = channels_[channel];
  c = Channel{};
  c.busy = true;
  c.loop = loop;
  c.volume = volume;
  c.rate = rate;
  c.left = clip.seconds();
  c.since = now;
  return true;
}

void SilentOutput::setRate(int channel, float rate, double now) {
  if (!(rate > 0.0f)) return;
  Channel& c = channels_[channel];
  // Settling first charges the time so far at the old rate: with 4 s left, 1 s at rate 2 leaves 2
  // s for the new rate.
  c.settle(now);
  c.rate = rate;
}

void SilentOutput::setChannelPaused(int channel, bool on, double now) {
  Channel& c = channels_[channel];
  c.settle(now);
  c.paused = on;
}

bool SilentOutput::playing(int channel, double now) const {
  const Channel& c = channels_[channel];
  return c.busy && (c.loop || c.leftAt(now) > 0.0);
}

void SilentOutput::takeFinished(double now, std::vector<int>& out) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.busy && !c.loop && c.leftAt(now) <= 0.0) {
      // Clearing busy makes a finished sound get reported once.
      c.busy = false;
      out.push_back(static_cast<int>(i));
    }
  }
}

}  // namespace engine
