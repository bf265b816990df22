/*
 * Binds a scene component to an AudioPlayer on first use and passes its calls on. The public
 * fields hold the settings until a device exists; ensure() then builds the player from them. Until
 * that succeeds, calls reach a default-constructed player and make no sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/ComponentType.h"

namespace engine {

AudioPlayer& AudioSource::ensure() {
  if (!bound_) {
    if (AudioDevice* d = AudioDevice::current()) {
      // The fields are read just once, here. Writing them directly on a bound source does not
      // reach the player; the setters change both.
      player_ = AudioPlayer(*d, clipPath.empty() ? nullptr : d->loadClip(clipPath), volume, loop);
      player_.setClock(clock_);
      bound_ = true;
    }
  }
  return player_;
}

void AudioSource::onEnable() {
  if (playOnEnable) play();
}

// A disabled node's sounds stop, as nothing of an inactive object runs.
void AudioSource::onDisable() { player_.stop(); }

void AudioSource::setClip(const std::string& path) {
  clipPath = path;
  if (AudioDevice* d = AudioDevice::current()) ensure().setClip(path.empty() ? nullptr : d->loadClip(path));
}

void AudioSource::setClip(ClipRef clip) { ensure().setClip(std::move(clip)); }

void AudioSource::setVolume(float v) {
  volume = v;
  ensure().setVolume(v);
}

void AudioSource::setLoop(bool on) {
  loop = on;
  ensure().setLoop(on);
}

void AudioSource::setClock(SoundClock clock) {
  clock_ = clock;
  ensure().setClock(clock);
}

void AudioSource::play() { ensure().play(); }
void AudioSource::playDelayed(double seconds) { ensure().playDelayed(seconds); }
// Goes to player_ directly: stopping needs no device lookup or clip load.
void AudioSource::stop() { player_.stop(); }

void registerAudioComponents() {
  registerComponent<AudioSource>("AudioSource", [](FieldTable<AudioSource>& f) {
    f.add("clip", &AudioSource::clipPath).add("volume", &AudioSource::volume).add("loop", &AudioSource::loop);
    f.add("playOnEnable", &AudioSource::playOnEnable);
  });
}

}  // namespace engine
