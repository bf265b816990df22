/*
 * Plays clips through SDL_mixer and adds a playback rate by way of a channel effect. prepare
 * converts a clip to the device format, start sets up the channel's Voice and plays the chunk, and
 * rateEffect then writes the sound on the audio thread. Ends are reported through atomic flags,
 * which takeFinished collects on the main thread. Flags and voices are global, so one output can
 * be open at a time.
 */
#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/Resample.h"

namespace engine {
namespace {

constexpr int kMaxChannels = 256;

// Written by SDL_mixer's audio thread when a channel ends, read by the main thread.
std::array<std::atomic<bool>, kMaxChannels> gFinished{};
std::atomic<bool> gAnyFinished{false};
bool gOpen = false;

void onChannelFinished(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  gFinished[channel].store(true, std::memory_order_relaxed);
  // The release store pairs with the acquire in takeFinished, so a reader that sees this flag also
  // sees the channel's own flag.
  gAnyFinished.store(true, std::memory_order_release);
}

// What a channel plays when it runs through the rate effect: the clip's device PCM read
// at its own position. The mixer plays the chunk in a loop only as the channel's clock;
// the effect writes the clip at the channel's rate over it and marks the end.
struct Voice {
  const std::int16_t* pcm = nullptr;
  std::size_t frames = 0;
  int channels = 2;
  bool loop = false;
  double pos = 0;  // audio thread once the effect is registered
  std::atomic<float> rate{1.0f};
  std::atomic<bool> ended{false};
  bool active = false;  // main thread: the effect is registered
};
std::array<Voice, kMaxChannels> gVoices;

void rateEffect(int, void* stream, int len, void* udata) {
  auto* v = static_cast<Voice*>(udata);
  // len is in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
  const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(std::int16_t) * v->channels);
  const std::size_t wrote = resampleS16(v->pcm, v->frames, v->channels, v->pos, v->rate.load(std::memory_order_relaxed),
                                        v->loop, static_cast<std::int16_t*>(stream), frames);
  // A short write means the clip has run out. The effect keeps being called until the main thread
  // halts the channel, so the exchange raises the shared flag just once per sound.
  if (wrote < frames && !v->ended.exchange(true, std::memory_order_relaxed))
    gAnyFinished.store(true, std::memory_order_release);
}

// Maps 0..1 to the mixer's integer scale, where 0.5 becomes 64 of 128.
int toMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open(int channels, std::string& error) {
  if (gOpen) {
    error = "another sound device is open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may differ from what was requested, so the real format is read back for prepare and
  // start to work with.
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  // The global arrays have kMaxChannels entries, so a channel number must stay below that.
  channels = std::clamp(channels, 1, kMaxChannels);
  Mix_AllocateChannels(channels);
  // Flags left from an earlier output would otherwise be reported as ends of new sounds.
  for (auto& f : gFinished) f.store(false);
  gAnyFinished.store(false);
  Mix_ChannelFinished(onChannelFinished);
  gOpen = true;
  return std::unique_ptr<MixerOutput>(new MixerOutput(channels, frequency, format, deviceChannels));
}

MixerOutput::MixerOutput(int channels, int frequency, unsigned short format, int deviceChannels)
    : channels_(channels), frequency_(frequency), format_(format), deviceChannels_(deviceChannels) {}

MixerOutput::~MixerOutput() {
  // The callback goes first, so halting the channels below raises no finished flags.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

void MixerOutput::prepare(AudioClip& clip) {
  const Clip& pcm = clip.pcm_;
  // On this and the failure returns below no chunk is made, and start refuses a clip without one.
  if (pcm.empty()) return;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, pcm.sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0)
    return;
  const std::size_t bytes = pcm.samples.size() * sizeof(float);
  // SDL converts in place and may need more room on the way than the result takes, hence len_mult;
  // len_cvt then gives the final size.
  clip.devicePcm_.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(clip.devicePcm_.data(), pcm.samples.data(), bytes);
  if (cvt.needed) {
    cvt.buf = clip.devicePcm_.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      clip.devicePcm_.clear();
      return;
    }
    clip.devicePcm_.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    clip.devicePcm_.resize(bytes);
  }
  // The chunk points into devicePcm_ without copying, so that buffer must not be resized or freed
  // while the chunk is in use.
  clip.chunk_ = Mix_QuickLoad_RAW(clip.devicePcm_.data(), static_cast<Uint32>(clip.devicePcm_.size()));
}

bool MixerOutput::start(int channel, const AudioClip& clip, bool loop, float volume, float rate, double) {
  // Written as a negated comparison so that a NaN rate is refused as well.
  if (!clip.chunk_ || !(rate > 0.0f)) return false;
  Mix_Volume(channel, toMixVolume(volume));  // the channel is idle, so this cannot click
  Voice& v = gVoices[channel];
  // The old effect must be gone before the Voice is rewritten, as the audio thread reads these
  // fields through it.
  Mix_UnregisterAllEffects(channel);
  v.active = false;
  v.pcm = reinterpret_cast<const std::int16_t*>(clip.devicePcm_.data());
  v.channels = deviceChannels_;
  v.frames = clip.devicePcm_.size() / (sizeof(std::int16_t) * static_cast<std::size_t>(deviceChannels_));
  v.loop = loop;
  v.pos = 0;
  v.rate.store(rate, std::memory_order_relaxed);
  v.ended.store(false, std::memory_order_relaxed);
  // 16-bit output is what the device was opened with; anything else plays at its own rate.
  v.active = format_ == AUDIO_S16SYS && v.frames > 0 && Mix_RegisterEffect(channel, rateEffect, nullptr, &v) != 0;
  // The chunk loops even for a one-shot sound: at rate 0.5 a one-second clip lasts two seconds,
  // and a single pass of the chunk would cut it off halfway.
  if (v.active) return Mix_PlayChannel(channel, clip.chunk_, -1) == channel;
  return Mix_PlayChannel(channel, clip.chunk_, loop ? -1 : 0) == channel;
}

void MixerOutput::setRate(int channel, float rate, double) {
  if (rate > 0.0f) gVoices[channel].rate.store(rate, std::memory_order_relaxed);
}

float MixerOutput::rate(int channel) const {
  return gVoices[channel].active ? gVoices[channel].rate.load(std::memory_order_relaxed) : 1.0f;
}

// A paused channel still counts as playing in SDL_mixer, so playing() does not mistake a hold for
// an end.
void MixerOutput::setChannelPaused(int channel, bool on, double) {
  if (on) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void MixerOutput::setVolume(int channel, float volume) { Mix_Volume(channel, toMixVolume(volume)); }

float MixerOutput::volume(int channel) const {
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

void MixerOutput::halt(int channel) {
  Mix_HaltChannel(channel);
  // Once the effect is removed the audio thread no longer touches the Voice, and start may reuse
  // it.
  Mix_UnregisterAllEffects(channel);
  gVoices[channel].active = false;
}

bool MixerOutput::playing(int channel, double) const {
  const Voice& v = gVoices[channel];
  // A voice that has run out counts as stopped even though its chunk loops on until takeFinished
  // halts it.
  return Mix_Playing(channel) != 0 && !(v.active && v.ended.load(std::memory_order_relaxed));
}

void MixerOutput::takeFinished(double, std::vector<int>& out) {
  // The flag is cleared before the scan, so a sound that ends during the scan raises it again for
  // the next call.
  if (!gAnyFinished.exchange(false, std::memory_order_acquire)) return;
  for (int c = 0; c < channels_; ++c) {
    Voice& v = gVoices[c];
    if (v.active && v.ended.load(std::memory_order_relaxed)) {
      halt(c);  // the clip has run out; its clock chunk would go on
      // Halting makes SDL_mixer call onChannelFinished, which would report the same end a second
      // time.
      gFinished[c].store(false, std::memory_order_relaxed);
      out.push_back(c);
    } else if (gFinished[c].exchange(false, std::memory_order_relaxed)) {
      out.push_back(c);
    }
  }
}

}  // namespace engine
