/*
 * Forwards a player's calls to its slot in the AudioDevice, where clip, volume, loop flag, clock
 * and channel are kept. The player holds just a device pointer and a slot index. A null pointer
 * marks a player without a slot: its setters do nothing and its getters return fixed defaults.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
// clip() returns a reference, so a player without a slot needs an object that outlives the call.
const ClipRef kNoClip;
}

AudioPlayer::AudioPlayer(AudioDevice& device, ClipRef clip, float volume, bool loop)
    : device_(&device), slot_(device.acquireSlot(std::move(clip), volume, loop)) {}

AudioPlayer::~AudioPlayer() { release(); }

AudioPlayer::AudioPlayer(AudioPlayer&& other) noexcept : device_(other.device_), slot_(other.slot_) {
  other.device_ = nullptr;
}

AudioPlayer& AudioPlayer::operator=(AudioPlayer&& other) noexcept {
  // On self-assignment release() would give up the slot that is about to be taken over.
  if (this != &other) {
    release();
    device_ = other.device_;
    slot_ = other.slot_;
    other.device_ = nullptr;
  }
  return *this;
}

void AudioPlayer::release() {
  if (device_) device_->releaseSlot(slot_);
  // Clearing the pointer keeps the slot from being released twice, as the destructor calls this
  // too.
  device_ = nullptr;
}

void AudioPlayer::setClip(ClipRef clip) {
  if (device_) device_->slots_[slot_].clip = std::move(clip);
}

const ClipRef& AudioPlayer::clip() const { return device_ ? device_->slots_[slot_].clip : kNoClip; }

void AudioPlayer::setLoop(bool loop) {
  if (device_) device_->slots_[slot_].loop = loop;
}

bool AudioPlayer::loop() const { return device_ && device_->slots_[slot_].loop; }

void AudioPlayer::setClock(SoundClock clock) {
  if (device_) device_->slots_[slot_].clock = clock;
}

SoundClock AudioPlayer::clock() const { return device_ ? device_->slots_[slot_].clock : SoundClock::World; }

void AudioPlayer::setVolume(float volume) {
  if (device_) device_->setVolume(slot_, volume);
}

float AudioPlayer::volume() const { return device_ ? device_->slots_[slot_].volume : 0.0f; }

void AudioPlayer::play() {
  if (device_) device_->start(slot_);
}

void AudioPlayer::playDelayed(double seconds) {
  if (device_) device_->startDelayed(slot_, seconds);
}

void AudioPlayer::stop() {
  if (device_) device_->stop(slot_);
}

bool AudioPlayer::isPlaying() const { return device_ && device_->isPlaying(slot_); }

int AudioPlayer::channel() const { return device_ ? device_->slots_[slot_].channel : -1; }

}  // namespace engine
