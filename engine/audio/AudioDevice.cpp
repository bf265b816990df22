/*
 * Plays clips for numbered player slots on a fixed set of output channels. A started slot claims a
 * free channel, and owners_ and the slot's channel refer to each other until the sound ends or is
 * stopped; a delayed one waits in pending_. update() has to be called regularly with the real
 * time: it moves the clocks, frees finished channels and starts due sounds. World sounds follow
 * the world's speed and pause; the others do not.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerOutput.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/resources/LoadWatch.h"

namespace engine {
namespace {

float clampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0
AudioDevice* gCurrent = nullptr;

}  // namespace

AudioDevice* AudioDevice::current() { return gCurrent; }

AudioDevice::AudioDevice(AudioDeviceOptions options) : assetsRoot_(std::move(options.assetsRoot)) {
  const int channels = std::clamp(options.channels, 1, 256);
  if (options.backend == AudioBackend::Mixer) {
    std::string error;
    output_ = MixerOutput::open(channels, error);
    if (output_) {
      backend_ = AudioBackend::Mixer;
    } else {
      logWarn("audio: cannot open the sound device (%s); sound is off", error.c_str());
    }
  }
  if (!output_) output_ = std::make_unique<SilentOutput>(channels);
  // Sized by the channels the output has, which need not be the number asked for; -1 marks a free
  // one.
  owners_.assign(static_cast<std::size_t>(output_->channelCount()), -1);
  finished_.reserve(owners_.size());
  gCurrent = this;
}

// Channels in use are halted while the clips they play are still held by the slots.
AudioDevice::~AudioDevice() {
  if (gCurrent == this) gCurrent = nullptr;
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c) {
    if (owners_[c] >= 0) output_->halt(c);
  }
}

// The result is cached whatever it is, so a recipe that gave an empty clip is not tried again.
ClipRef AudioDevice::loadClip(std::string_view path) {
  const std::string key(path);
  if (const auto it = clips_.find(key); it != clips_.end()) return it->second;
  noteFirstLoad("sound", key);
  ClipRef clip = makeClip(key, renderRecipeFile(assetsRoot_ + "/" + key + ".json"));
  clips_.emplace(key, clip);
  return clip;
}

ClipRef AudioDevice::makeClip(std::string name, Clip pcm) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::move(pcm));
  output_->prepare(*clip);
  return clip;
}

void AudioDevice::setPaused(bool on) {
  if (on == paused_) return;
  paused_ = on;
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
    if (owners_[c] >= 0 && world(static_cast<std::uint32_t>(owners_[c]))) output_->setChannelPaused(c, on, now_);
}

void AudioDevice::setWorldSpeed(float speed) {
  // Written so that NaN is refused along with zero and negative speeds; stopping the world is the
  // job of setPaused().
  if (!(speed > 0.0f) || speed == worldSpeed_) return;
  worldSpeed_ = speed;
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
    if (owners_[c] >= 0 && world(static_cast<std::uint32_t>(owners_[c]))) output_->setRate(c, speed, now_);
}

void AudioDevice::update(double realNow) {
  // At speed 0.5, a real step of 0.02 s moves the world's clock by 0.01 s. A real time that runs
  // backwards adds nothing.
  if (clockStarted_ && !paused_) worldNow_ += std::max(0.0, realNow - now_) * worldSpeed_;
  if (!clockStarted_) worldNow_ = realNow;  // both clocks start together
  clockStarted_ = true;
  now_ = realNow;
  finished_.clear();
  output_->takeFinished(now_, finished_);
  for (int c : finished_) {
    // The channel may already carry a newer sound; only a silent one is freed.
    const int owner = owners_[c];
    if (owner >= 0 && !output_->playing(c, now_)) {
      slots_[owner].channel = -1;
      owners_[c] = -1;
    }
  }
  // Start due sounds in the order they were asked for; keep the rest. The world's wait
  // while it is paused.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const std::uint32_t slot = pending_[i];
    const bool held = paused_ && world(slot);
    if (!held && slots_[slot].startAt <= clockOf(slot)) {
      // Marked as not waiting before start(), whose cancelPending() would otherwise erase from
      // pending_ in the middle of this loop.
      slots_[slot].startAt = -1.0;
      start(slot);
    } else {
      pending_[kept++] = slot;
    }
  }
  pending_.resize(kept);
}

void AudioDevice::stopAll() {
  for (std::uint32_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].used) stop(s);
  }
}

int AudioDevice::playingCount() const {
  int n = 0;
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c) {
    if (owners_[c] >= 0 && output_->playing(c, now_)) ++n;
  }
  return n;
}

float AudioDevice::channelVolume(int channel) const {
  return channel >= 0 && channel < static_cast<int>(owners_.size()) ? output_->volume(channel) : 0.0f;
}

float AudioDevice::channelRate(int channel) const {
  return channel >= 0 && channel < static_cast<int>(owners_.size()) && owners_[channel] >= 0 ? output_->rate(channel)
                                                                                              : 1.0f;
}

// Reuses the slot released last, or adds one at the end, so the numbers of slots in use never
// change.
std::uint32_t AudioDevice::acquireSlot(ClipRef clip, float volume, bool loop) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot] = PlayerSlot{true, std::move(clip), volume, loop, -1, -1.0, SoundClock::World};
  return slot;
}

// Stopping comes first, because the slot's own fields say which channel and queue entry to give
// up.
void AudioDevice::releaseSlot(std::uint32_t slot) {
  stop(slot);
  slots_[slot] = PlayerSlot{};
  freeSlots_.push_back(slot);
}

// Starting a slot that already plays or waits begins it afresh. With no channel free the sound is
// dropped, not queued, and the warning is given once per device.
void AudioDevice::start(std::uint32_t slot) {
  cancelPending(slot);
  releaseChannel(slot);
  PlayerSlot& p = slots_[slot];
  if (!p.clip || p.clip->empty()) return;  // plays silently
  if (paused_ && world(slot)) {  // held until the world goes on
    // The world's clock stands still during the pause, so the sound is due at the first update
    // after it.
    p.startAt = worldNow_;
    pending_.push_back(slot);
    return;
  }
  const int c = freeChannel();
  if (c < 0) {
    if (!warnedFull_) logWarn("audio: all %zu channels are busy; a sound was dropped", owners_.size());
    warnedFull_ = true;
    return;
  }
  const float rate = world(slot) ? worldSpeed_ : 1.0f;
  // Slot and channel are linked only once the output has accepted the sound, so a refusal leaves
  // both free.
  if (!output_->start(c, *p.clip, p.loop, clampVolume(p.volume), rate, now_)) return;
  owners_[c] = static_cast<int>(slot);
  p.channel = c;
}

// Zero, negative and NaN delays start at once.
void AudioDevice::startDelayed(std::uint32_t slot, double seconds) {
  if (!(seconds > 0.0)) {
    start(slot);
    return;
  }
  releaseChannel(slot);
  // A slot that is already waiting only gets a new time, which keeps it in pending_ once.
  if (slots_[slot].startAt < 0.0) pending_.push_back(slot);
  slots_[slot].startAt = clockOf(slot) + seconds;
}

void AudioDevice::stop(std::uint32_t slot) {
  cancelPending(slot);
  releaseChannel(slot);
}

void AudioDevice::setVolume(std::uint32_t slot, float volume) {
  PlayerSlot& p = slots_[slot];
  // The slot keeps the volume as given and only the output gets it clamped; a later start uses the
  // kept value.
  p.volume = volume;
  if (p.channel >= 0) output_->setVolume(p.channel, clampVolume(volume));
}

// A sound still waiting for its delay or for the world to go on counts as playing.
bool AudioDevice::isPlaying(std::uint32_t slot) const {
  const PlayerSlot& p = slots_[slot];
  return p.startAt >= 0.0 || (p.channel >= 0 && output_->playing(p.channel, now_));
}

// startAt is zero or more exactly while the slot is in pending_; the erase relies on this, as it
// does not check that the slot was found.
void AudioDevice::cancelPending(std::uint32_t slot) {
  if (slots_[slot].startAt < 0.0) return;
  slots_[slot].startAt = -1.0;
  pending_.erase(std::find(pending_.begin(), pending_.end(), slot));
}

void AudioDevice::releaseChannel(std::uint32_t slot) {
  PlayerSlot& p = slots_[slot];
  if (p.channel < 0) return;
  output_->halt(p.channel);
  owners_[p.channel] = -1;
  p.channel = -1;
}

// A channel whose sound has ended stays owned until update() frees it, so it is not handed out
// before then.
int AudioDevice::freeChannel() const {
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c) {
    if (owners_[c] < 0 && !output_->playing(c, now_)) return c;
  }
  return -1;
}

}  // namespace engine
