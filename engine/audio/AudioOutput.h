#pragma once
// Internal: what AudioDevice needs from a back end. Channels are numbered 0..channelCount-1;
// the device decides which channel a sound uses and which player owns it. `now` is the
// device's real-time clock.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual int channelCount() const = 0;
  // Makes a freshly created clip playable (converts it to the device format).
  virtual void prepare(AudioClip& clip) = 0;
  // Starts clip on an idle channel at the given volume (0..1), played `rate` times as
  // fast (and as high) as recorded; false when it cannot play.
  virtual bool start(int channel, const AudioClip& clip, bool loop, float volume, float rate, double now) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  virtual float volume(int channel) const = 0;
  // The playing sound goes on at `rate` from where it is.
  virtual void setRate(int channel, float rate, double now) = 0;
  virtual float rate(int channel) const = 0;
  // Holds (true) or goes on with (false) the channel's sound.
  virtual void setChannelPaused(int channel, bool on, double now) = 0;
  virtual void halt(int channel) = 0;
  virtual bool playing(int channel, double now) const = 0;
  // Appends the channels that finished since the last call (any thread may end a sound;
  // this is called on the main thread).
  virtual void takeFinished(double now, std::vector<int>& out) = 0;
};

}  // namespace engine
