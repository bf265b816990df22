/*
 * Follows sound from recipe text to playback: recipes are parsed and rendered into clips, the
 * clips are measured, and players sound them through a device. The player tests use the silent
 * back end, whose clock moves only when update is given a new time, so starts and ends are checked
 * to the hundredth of a second without waiting. Levels are in dB below full scale, and a stretch
 * with no signal reads as kSilenceFloorDb. Only the last test asks for the real mixer, and it is
 * skipped if there is no sound device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipStats.h"
#include "engine/audio/Recipe.h"
#include "engine/audio/Resample.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

const std::string kExamples = std::string(KESTRUNE_ASSETS_DIR) + "/AudioClip/_examples/";

// Collects log lines for the lifetime of the object.
struct LogCapture {
  // Both lists grow together, so one index gives the text and the level of the same log call.
  std::vector<std::string> lines;
  std::vector<LogLevel> levels;
  LogCapture() {
    // The sink keeps this object's address, so a capture must stay where it was made and must not
    // be copied.
    setLogSink([this](LogLevel level, const std::string& line) {
      levels.push_back(level);
      lines.push_back(line);
    });
  }
  // Without this, the next log line would be written into destroyed vectors.
  ~LogCapture() { setLogSink({}); }
};

// Renders recipe text; every render must be free of NaN and infinities.
Clip render(const std::string& json) {
  const auto recipe = parseRecipe(json, "inline.json");
  EXPECT_TRUE(recipe.has_value()) << json;
  // After a failed parse the caller gets an empty clip, so the test is marked as failed but goes
  // on without reading an empty optional.
  const Clip clip = recipe ? synthesize(*recipe) : Clip{};
  EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float x) { return std::isfinite(x); }))
      << json;
  return clip;
}

// Gives a view and not a copy, so the clip must outlive it. From 0.5 to 1 s at 44100 Hz it covers
// samples 22050 to 44099. The end is cut to the clip's length, but the start is not: it has to lie
// inside the clip, or b - a would wrap round.
std::span<const float> between(const Clip& c, double from, double to) {
  const auto a = static_cast<std::size_t>(from * c.sampleRate);
  const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * c.sampleRate));
  return std::span<const float>(c.samples).subspan(a, b - a);
}

// The length comes from the clip's default rate: 0.5 s at 44100 Hz makes 22050 samples.
Clip constantClip(double seconds, float value = 0.25f) {
  Clip c;
  c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate), value);
  return c;
}

}  // namespace

// --- recipes ---------------------------------------------------------------

TEST(AudioRecipe, BadRecipesLogOneLineNamingFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The less plain rows: 1e999 fits no double, an exponential curve can never arrive at 0, a start
  // of 2 s lies past the 1 s duration, and the misspelt "gian" must be reported and not ignored.
  // The text "'layers[0].pitch" has no closing quote, so an error naming either the pitch or a
  // field inside it will match.
  const Case cases[] = {
      {R"({"duration": -1, "layers": [{"gen": "sine"}]})", "'duration'"},
      {R"({"layers": [{"gen": "sine"}]})", "'duration'"},
      {R"({"duration": 1, "layers": [{"gen": "sine"}, {"gen": "kazoo"}]})", "'layers[1].gen'"},
      {R"({"duration": 1, "layers": [{"gen": "sine", "gian": 2}]})", "'layers[0].gian'"},
      {R"({"duration": 1, "layers": [{"gen": "sine", "pitch": "high"}]})", "'layers[0].pitch'"},
      {R"({"duration": 1, "layers": [{"gen": "white", "filters": [{"type": "lowpass", "cutoff": {"from": 1e999}}]}]})",
       "'layers[0].filters[0].cutoff.from'"},
      {R"({"duration": 1, "layers": [{"gen": "sine", "pitch": {"from": 100, "to": 0, "curve": "exp"}}]})",
       "'layers[0].pitch"},
      {R"({"duration": 1, "layers": [{"gen": "sine", "repeat": {"count": 2.5}}]})", "'layers[0].repeat.count'"},
      {R"({"duration": 1, "layers": [{"gen": "sine", "start": 2}]})", "'layers[0].start'"},
      {R"({"duration": 1, "layers": [)", "broken JSON"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so the count of one also rules out follow-up errors after the
    // first.
    LogCapture log;
    EXPECT_FALSE(parseRecipe(c.json, "Bad.json").has_value()) << c.json;
    ASSERT_EQ(log.lines.size(), 1u) << c.json;
    EXPECT_EQ(log.levels[0], LogLevel::Error);
    EXPECT_NE(log.lines[0].find("Bad.json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.field), std::string::npos) << log.lines[0];
  }
}

TEST(AudioRecipe, MissingFileGivesEmptyClipAndOneInfoLine) {
  LogCapture log;
  const Clip clip = renderRecipeFile(kExamples + "DoesNotExist.json");
  EXPECT_TRUE(clip.empty());
  ASSERT_EQ(log.lines.size(), 1u);
  // A recipe that does not exist counts as information and not as an error, unlike one that exists
  // but is broken.
  EXPECT_EQ(log.levels[0], LogLevel::Info);
}

TEST(AudioRecipe, ExamplesParseAndSound) {
  for (const char* name : {"Sine440", "NoiseBurst", "Explosion"}) {
    LogCapture log;
    const Clip clip = renderRecipeFile(kExamples + name + ".json");
    EXPECT_TRUE(log.lines.empty()) << name << ": " << (log.lines.empty() ? "" : log.lines[0]);
    const ClipStats st = measureClip(clip);
    EXPECT_FALSE(st.silent) << name;
    EXPECT_FALSE(st.clipped) << name << " source peak " << st.sourcePeakDb;
    EXPECT_EQ(st.nonFinite, 0) << name;
  }
}

// --- synthesis ---------------------------------------------------------------

TEST(AudioSynth, EveryGeneratorAndFilterSounds) {
  // Crosses nine generators with five filters, 45 renders, so that no pair ends in silence or in a
  // value that is not finite.
  for (const char* gen : {"sine", "square", "saw", "triangle", "white", "pink", "brown", "fm", "dust"}) {
    for (const char* filter : {"lowpass", "highpass", "bandpass", "lowpass1", "highpass1"}) {
      // Short, odd lengths end voices between control blocks.
      const Clip clip = render(std::string(R"({"duration": 0.2, "layers": [{"gen": ")") + gen +
                               R"(", "length": 0.015, "density": 2000, "env": {"type": "decay", "decay": 0.01},
                                  "filters": [{"type": ")" + filter + R"(", "cutoff": 2000}]}]})");
      // With no "peak" in the recipe the render is scaled to about -1 dB, so -2 leaves a little
      // room. A voice that made no sound cannot be scaled up and would read far lower.
      EXPECT_GT(peakDbfs(clip.samples), -2.0) << gen << " " << filter;
    }
  }
}

TEST(AudioSynth, RendersAreDeterministicAndFollowTheSeed) {
  const auto recipe = loadRecipeFile(kExamples + "Explosion.json");
  ASSERT_TRUE(recipe);
  const Clip a = synthesize(*recipe);
  const Clip b = synthesize(*recipe);
  // Compared sample for sample with no tolerance: the same recipe and seed must give the very same
  // clip, random layers included.
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.samples.size(), 3u * 44100u);

  Recipe reseeded = *recipe;
  // Nothing but the seed changes, so any difference has to come from the random source.
  reseeded.seed += 1;
  EXPECT_NE(synthesize(reseeded).samples, a.samples);
}

TEST(AudioSynth, SineCentroidSitsAtItsPitchAndPeakHitsTarget) {
  const Clip clip = renderRecipeFile(kExamples + "Sine440.json");
  const ClipStats st = measureClip(clip);
  // These numbers belong to the example recipe: changing its pitch, peak or length means changing
  // them here too.
  EXPECT_NEAR(st.centroidHz, 440.0, 15.0);
  EXPECT_NEAR(st.peakDb, -6.0, 0.01);
  EXPECT_NEAR(st.rmsDb, -9.0, 0.1);  // a sine's RMS is 3 dB under its peak
  EXPECT_DOUBLE_EQ(st.seconds, 1.0);
}

TEST(AudioSynth, NormalisationHitsTargetWhateverTheLayerGain) {
  // The gains lie a factor of 500 apart, about 54 dB, yet the last scaling must bring each render
  // to the same peak.
  for (double gain : {0.01, 0.5, 5.0}) {
    const Clip clip = render(R"({"duration": 0.3, "peak": -12, "layers": [{"gen": "saw", "pitch": 200, "gain": )" +
                             std::to_string(gain) + "}]}");
    EXPECT_NEAR(peakDbfs(clip.samples), -12.0, 0.01) << gain;
  }
}

TEST(AudioSynth, LowpassLowersTheNoiseCentroid) {
  const Clip open = render(R"({"duration": 0.5, "layers": [{"gen": "white"}]})");
  const Clip dull = render(
      R"({"duration": 0.5, "layers": [{"gen": "white", "filters": [{"type": "lowpass", "cutoff": 800}]}]})");
  const Clip swept = render(
      R"({"duration": 0.5, "layers": [{"gen": "white",
          "filters": [{"type": "lowpass1", "cutoff": {"from": 8000, "to": 200, "curve": "exp"}}]}]})");
  // White noise that is flat up to 22.05 kHz has its centroid near the middle, about 11 kHz, so 8
  // kHz is a loose lower bound. A quarter of that is still some 2.8 kHz, well above the 800 Hz
  // cutoff.
  const double openHz = spectralCentroid(open.samples, 44100);
  EXPECT_GT(openHz, 8000.0);  // flat up to 22 kHz
  EXPECT_LT(spectralCentroid(dull.samples, 44100), 0.25 * openHz);
  // The sweep closes: the end is duller than the start.
  EXPECT_LT(spectralCentroid(between(swept, 0.4, 0.5), 44100), spectralCentroid(between(swept, 0.0, 0.1), 44100));
}

TEST(AudioSynth, EnvelopesFallSilentAfterTheirDecay) {
  const Clip decay = render(
      R"({"duration": 1, "layers": [{"gen": "pink", "env": {"type": "decay", "attack": 0.001, "decay": 0.1}}]})");
  // The window opens at 0.25 s, well after the 0.1 s decay, so what is left must be inaudible. The
  // next check makes sure the sound was there to begin with.
  EXPECT_LT(peakDbfs(between(decay, 0.25, 1.0)), -80.0);
  EXPECT_GT(peakDbfs(between(decay, 0.0, 0.05)), -10.0);

  const Clip adsr = render(
      R"({"duration": 1, "layers": [{"gen": "sine", "length": 0.5,
          "env": {"type": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
  // The window lies after the attack and decay, which end at 0.11 s, and before the release. The
  // attack's top is the clip's peak at -1 dB, and a sustain of 0.5 is 6 dB below it.
  EXPECT_NEAR(peakDbfs(between(adsr, 0.2, 0.35)), -1.0 - 6.0, 0.2);  // the sustain level
  // Exact silence just after 0.5 s means the layer's length includes its release. A release added
  // after the length would sound on until 0.6 s.
  EXPECT_EQ(peakDbfs(between(adsr, 0.51, 1.0)), kSilenceFloorDb);
}

TEST(AudioSynth, ReverbAndRepeatsFillTheTail) {
  const std::string click = R"("gen": "white", "length": 0.02, "env": {"type": "decay", "decay": 0.02})";
  const Clip dry = render(R"({"duration": 1, "layers": [{)" + click + "}]}");
  const Clip wet = render(R"({"duration": 1, "reverb": {"mix": 0.5, "time": 1.0}, "layers": [{)" + click + "}]}");
  // Twelve clicks spread over 0.8 s come about every 0.07 s, so several should fall into the
  // window of 0.3 s that is measured below.
  const Clip scattered =
      render(R"({"duration": 1, "layers": [{)" + click + R"(, "repeat": {"count": 12, "spread": 0.8}}]})");
  // The click is over after 0.02 s, so the dry window is exactly silent. Whatever the other two
  // clips hold there comes from the reverb or the repeats.
  EXPECT_EQ(peakDbfs(between(dry, 0.3, 0.6)), kSilenceFloorDb);
  EXPECT_GT(peakDbfs(between(wet, 0.3, 0.6)), -40.0);
  EXPECT_GT(peakDbfs(between(scattered, 0.3, 0.6)), -20.0);
}

TEST(AudioSynth, LoopingClipWrapsItsTailToTheStart) {
  // A tick near the end of a looping clip rings on into the first samples.
  const Clip clip = render(
      R"({"duration": 0.5, "loop": true,
          "layers": [{"gen": "sine", "pitch": 2000, "start": 0.45, "length": 0.2, "env": {"type": "decay", "decay": 0.2}}]})");
  // The tick runs from 0.45 to 0.65 s in a clip of 0.5 s, so its last 0.15 s must be folded onto
  // the start. Without that, these first samples would be silent.
  EXPECT_GT(peakDbfs(between(clip, 0.0, 0.02)), -30.0);
}

TEST(AudioSynth, LoopingClipHasNoStepAtItsSeam) {
  // 441.3 Hz does not fit a whole number of cycles into 0.5 s.
  const Clip clip = render(R"({"duration": 0.5, "loop": true, "layers": [{"gen": "sine", "pitch": 441.3}]})");
  // The clip holds 220.65 cycles, so a plain cut would stop in mid-cycle and click at each round.
  // The jump from the last sample to the first is measured against the largest step inside the
  // clip, as a sine has steps of its own.
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
  EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep);
}

// --- clip stats --------------------------------------------------------------

TEST(AudioClipStats, FlagsSilentAndClippedClips) {
  struct Case {
    const char* name;
    Clip clip;
    bool silent, clipped;
  };
  Clip square;
  // Changes sign every 50 samples and sits at full scale throughout, so it is clipped without ever
  // passing through a render.
  for (int i = 0; i < 4410; ++i) square.samples.push_back((i / 50) % 2 ? 1.0f : -1.0f);
  // Gain 3 takes the mix over full scale before it is scaled down. The finished samples are in
  // range, so the flag must also look at the peak before scaling.
  Clip hot = render(R"({"duration": 0.2, "layers": [{"gen": "sine", "gain": 3}]})");  // normalised, but hot
  // 0.005 is about -46 dB: not zero, but low enough to count as silent.
  Clip quiet = constantClip(0.1, 0.005f);
  Clip fine = render(R"({"duration": 0.2, "layers": [{"gen": "sine", "gain": 0.5}]})");
  const Case cases[] = {
      {"empty", Clip{}, true, false},     {"quiet", quiet, true, false}, {"square", square, false, true},
      {"hot", hot, false, true},          {"fine", fine, false, false},
  };
  for (const Case& c : cases) {
    const ClipStats st = measureClip(c.clip);
    EXPECT_EQ(st.silent, c.silent) << c.name;
    EXPECT_EQ(st.clipped, c.clipped) << c.name;
  }
}

// --- players on the silent back end -------------------------------------------

class AudioPlayers : public ::testing::Test {
 protected:
  // The device is declared before the clip, because the clip is made by it and members are set up
  // in order of declaration.
  AudioDevice device{AudioDeviceOptions{AudioBackend::Silent, KESTRUNE_ASSETS_DIR, 128}};
  ClipRef halfSecond = device.makeClip("half", constantClip(0.5));
  // The clock starts at 100, so the times in these tests are absolute: 100.5 is half a second
  // after the start.
  void SetUp() override { device.update(100.0); }
};

TEST_F(AudioPlayers, SoundLastsItsClipLengthOnTheDeviceClock) {
  AudioPlayer p(device, halfSecond);
  EXPECT_FALSE(p.isPlaying());  // not playing on creation
  p.play();
  EXPECT_TRUE(p.isPlaying());
  device.update(100.49);
  EXPECT_TRUE(p.isPlaying());
  // The end belongs to silence: at exactly 100.5 the sound is over and its channel is given back,
  // which channel() shows as -1.
  device.update(100.5);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.channel(), -1);
  EXPECT_EQ(device.playingCount(), 0);
}

TEST_F(AudioPlayers, LoopPlaysUntilStopped) {
  AudioPlayer p(device, halfSecond, 1.0f, true);
  p.play();
  // Ten seconds are twenty rounds of the clip, far past the point where a plain sound would have
  // ended.
  device.update(110.0);
  EXPECT_TRUE(p.isPlaying());
  p.stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(device.playingCount(), 0);
}

TEST_F(AudioPlayers, PendingDelayedStartCountsAsPlaying) {
  AudioPlayer first(device, halfSecond), second(device, halfSecond);
  // A waiting start shows in isPlaying, while channel() and playingCount only tell of what sounds
  // already. The checks below watch both sides change at 100.35.
  first.playDelayed(0.35);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(first.channel(), -1);  // nothing sounds yet
  device.update(100.3);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(device.playingCount(), 0);
  device.update(100.35);
  EXPECT_NE(first.channel(), -1);
  EXPECT_EQ(device.playingCount(), 1);
  device.update(100.84);
  EXPECT_TRUE(first.isPlaying());  // the sound runs from its delayed start
  device.update(100.86);
  EXPECT_FALSE(first.isPlaying());
  // A player that was never started stays idle although it shares its clip with one that sounded.
  EXPECT_FALSE(second.isPlaying());
}

TEST_F(AudioPlayers, PauseHoldsPlayingSoundsAndDelayedStarts) {
  AudioPlayer playing(device, halfSecond), delayed(device, halfSecond);
  playing.play();             // 100.0 ... 100.5 on the device clock
  delayed.playDelayed(0.25);  // due at 100.25
  device.update(100.2);
  device.setPaused(true);
  device.update(105.0);  // nearly five seconds held
  EXPECT_TRUE(device.paused());
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_EQ(delayed.channel(), -1);
  // The pause lasted from the update at 100.2 to the one at 105.0, so from here on the device
  // clock is the given time less 4.8 s.
  device.setPaused(false);
  device.update(105.2);  // the clock went on from 100.2: 100.4, and the due start sounds
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_NE(delayed.channel(), -1);
  device.update(105.35);  // 100.55
  EXPECT_FALSE(playing.isPlaying());
  EXPECT_TRUE(delayed.isPlaying());
  device.update(105.65);  // 100.85
  EXPECT_TRUE(delayed.isPlaying());
  device.update(105.75);  // 100.95: its half second from 100.4 is over
  EXPECT_FALSE(delayed.isPlaying());
}

TEST_F(AudioPlayers, WorldSoundsFollowTheWorldsSpeedAndPauseInterfaceSoundsDoNot) {
  AudioPlayer world(device, halfSecond), button(device, halfSecond);
  button.setClock(SoundClock::Interface);
  // Only the button was moved to the interface clock, so this speed applies to the world player
  // alone: its half second now takes a whole one.
  device.setWorldSpeed(0.5f);
  world.play();
  button.play();
  EXPECT_FLOAT_EQ(device.channelRate(world.channel()), 0.5f);
  EXPECT_FLOAT_EQ(device.channelRate(button.channel()), 1.0f);
  device.update(100.6);
  EXPECT_TRUE(world.isPlaying());  // 0.3 s of its half second played
  EXPECT_FALSE(button.isPlaying());
  // Mid-sound to 2x: the 0.2 s left take 0.1 s.
  device.setWorldSpeed(2.0f);
  EXPECT_FLOAT_EQ(device.channelRate(world.channel()), 2.0f);
  // At 100.6 the rate doubled with 0.2 s left, which puts the end at 100.7, between this update
  // and the next.
  device.update(100.69);
  EXPECT_TRUE(world.isPlaying());
  device.update(100.71);
  EXPECT_FALSE(world.isPlaying());

  // Paused: the world's sounds wait, even those started meanwhile; buttons sound.
  device.setWorldSpeed(1.0f);
  world.play();
  device.setPaused(true);
  AudioPlayer later(device, halfSecond);
  later.play();
  EXPECT_TRUE(later.isPlaying());
  EXPECT_EQ(later.channel(), -1);  // held
  button.play();
  device.update(103.0);
  EXPECT_TRUE(world.isPlaying());
  EXPECT_FALSE(button.isPlaying());
  // The world's sound was held from its start, so its half second only begins to count at 103.0.
  // The three updates that follow find 0.02, 0.45 and 0.55 s of it played.
  device.setPaused(false);
  device.update(103.02);
  EXPECT_NE(later.channel(), -1);
  device.update(103.45);
  EXPECT_TRUE(world.isPlaying());
  device.update(103.55);
  EXPECT_FALSE(world.isPlaying());
}

TEST_F(AudioPlayers, WorldDelaysCountWorldSeconds) {
  AudioPlayer world(device, halfSecond), button(device, halfSecond);
  button.setClock(SoundClock::Interface);
  device.setWorldSpeed(0.25f);
  world.playDelayed(0.5);   // two real seconds at 0.25x
  button.playDelayed(0.5);
  device.update(100.55);
  EXPECT_NE(button.channel(), -1);
  EXPECT_EQ(world.channel(), -1);
  // The world's start is due at 102.0, so this update and the next fall just before and just after
  // it.
  device.update(101.9);
  EXPECT_EQ(world.channel(), -1);
  device.update(102.05);
  EXPECT_NE(world.channel(), -1);
  EXPECT_FLOAT_EQ(device.channelRate(world.channel()), 0.25f);
}

TEST(Resample, PlaysInterleavedFramesAtAnyRate) {
  // Two channels: a ramp and its negative.
  const std::vector<std::int16_t> src{0, 0, 100, -100, 200, -200, 300, -300};
  // outFrames is how many frames are asked for, and written is how many the call says the source
  // could fill. The frames after those must be zero.
  struct Case {
    const char* what;
    double rate;
    bool loop;
    std::size_t outFrames, written;
    std::vector<std::int16_t> left;  // channel 0 of the output
  } cases[] = {
      {"as recorded", 1.0, false, 4, 4, {0, 100, 200, 300}},
      {"half speed: twice as long, in between", 0.5, false, 9, 8, {0, 50, 100, 150, 200, 250, 300, 300, 0}},
      {"double speed: every other frame, then silence", 2.0, false, 4, 2, {0, 200, 0, 0}},
      {"a loop wraps to its start", 1.5, true, 5, 5, {0, 150, 300, 50, 200}},
  };
  // At half speed the positions run 0, 0.5 and so on to 3.5. The last has no frame after it to
  // blend with, so 300 is held, and the ninth frame is silence. At 1.5 in a loop of 4 they are 0,
  // 1.5, 3, 4.5 and 6, which wrap to 0.5 and 2 and give 50 and 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with 7, so a frame that was left alone does not pass for one that was set to zero.
    std::vector<std::int16_t> out(c.outFrames * 2, 7);
    double pos = 0;
    EXPECT_EQ(resampleS16(src.data(), 4, 2, pos, c.rate, c.loop, out.data(), c.outFrames), c.written);
    for (std::size_t i = 0; i < c.outFrames; ++i) {
      EXPECT_EQ(out[2 * i], c.left[i]) << i;
      EXPECT_EQ(out[2 * i + 1], -c.left[i]) << i;
    }
  }
  // The position carries over from one call to the next.
  std::vector<std::int16_t> a(4), b(4);
  // Two frames at rate 0.5 move the position from 0 to 1, so the second call must open on source
  // frame 1: 100, then 150, halfway to 200.
  double pos = 0;
  resampleS16(src.data(), 4, 2, pos, 0.5, false, a.data(), 2);
  resampleS16(src.data(), 4, 2, pos, 0.5, false, b.data(), 2);
  EXPECT_EQ(b[0], 100);
  EXPECT_EQ(b[2], 150);
}

TEST_F(AudioPlayers, StopAndPlayCancelAPendingStart) {
  AudioPlayer stopped(device, halfSecond), restarted(device, halfSecond);
  stopped.playDelayed(0.5);
  stopped.stop();
  EXPECT_FALSE(stopped.isPlaying());
  restarted.playDelayed(0.5);
  // If play left the waiting start in place, a second sound would begin at 100.5 and still be
  // heard at the 100.6 check.
  restarted.play();  // sounds now, from 100.0 to 100.5
  EXPECT_TRUE(restarted.isPlaying());
  device.update(100.6);  // the cancelled starts were due at 100.5
  EXPECT_FALSE(stopped.isPlaying());
  EXPECT_FALSE(restarted.isPlaying());
  EXPECT_EQ(device.playingCount(), 0);
}

TEST_F(AudioPlayers, VolumeIsClampedAndAppliesWhilePlaying) {
  const struct {
    // NaN compares false with both limits, so a plain clamp would let it through; it has to come
    // out as 0. The volume given on creation and the one set later are both checked on the channel
    // itself.
    float set, applied;
  } cases[] = {{1.8f, 1.0f}, {0.6f, 0.6f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    AudioPlayer p(device, halfSecond, c.set);
    p.play();
    EXPECT_FLOAT_EQ(device.channelVolume(p.channel()), c.applied) << c.set;
    p.setVolume(0.25f);
    EXPECT_FLOAT_EQ(device.channelVolume(p.channel()), 0.25f);
  }
}

TEST_F(AudioPlayers, ManyPlayersOfOneClipSoundTogether) {
  std::vector<AudioPlayer> players;
  for (int i = 0; i < 10; ++i) {
    players.emplace_back(device, halfSecond);  // growing the vector moves the playing ones
    players.back().play();
  }
  EXPECT_EQ(device.playingCount(), 10);
  for (const AudioPlayer& p : players) EXPECT_TRUE(p.isPlaying());
  // Erasing the first player moves the other nine down one place. A move must hand the sound over
  // with its player, or more than one sound would stop here.
  players.erase(players.begin());  // a destroyed player's sound stops
  EXPECT_EQ(device.playingCount(), 9);
}

TEST_F(AudioPlayers, ReusedChannelBelongsToItsNewPlayerOnly) {
  AudioPlayer a(device, halfSecond), b(device, halfSecond);
  a.play();
  const int channel = a.channel();
  // The first sound ended at 100.5, so its channel is free and goes to the next player that
  // starts.
  device.update(101.0);
  b.play();
  // The rest means something only if the number really is reused, so the test stops here
  // otherwise. A player has to know that a channel is no longer its own, and not go by the number
  // alone.
  ASSERT_EQ(b.channel(), channel);
  EXPECT_FALSE(a.isPlaying());
  a.stop();  // must not stop b's sound
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioPlayers, PlayersWithoutASoundPlaySilently) {
  // Three ways to have no sound: a device but no clip, a clip without samples, and neither of the
  // two. None may fail or take up a playing state.
  AudioPlayer none(device), empty(device, device.makeClip("empty", Clip{})), inert;
  for (AudioPlayer* p : {&none, &empty, &inert}) {
    p->play();
    EXPECT_FALSE(p->isPlaying());
  }
  empty.playDelayed(0.1);
  EXPECT_TRUE(empty.isPlaying());  // still a pending start, like any other
  // The start was due at 100.1, and with no samples to play it is over as soon as it comes.
  device.update(100.2);
  EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioPlayers, LoadClipRendersOncePerPath) {
  LogCapture log;
  const ClipRef sine = device.loadClip("AudioClip/_examples/Sine440");
  // The same reference must come back, so players of one path share a single rendered clip.
  EXPECT_EQ(device.loadClip("AudioClip/_examples/Sine440"), sine);
  EXPECT_DOUBLE_EQ(sine->seconds(), 1.0);
  EXPECT_EQ(sine->name(), "AudioClip/_examples/Sine440");

  const ClipRef missing = device.loadClip("AudioClip/_examples/Nothing");
  device.loadClip("AudioClip/_examples/Nothing");
  // The reference is valid even though the clip behind it is empty, so callers need no null check.
  // The single log line shows that the failed load is remembered as well and not tried again.
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());
  EXPECT_EQ(log.lines.size(), 1u);
}

// --- the SDL_mixer back end (dummy driver) -------------------------------------

TEST(AudioMixer, PlaysAndStopsOnTheDevice) {
  AudioDevice device;  // falls back to silent when no driver is available
  if (device.backend() != AudioBackend::Mixer) GTEST_SKIP() << "no sound device";
  // A looping clip cannot end by itself, so the silence checked at the end must come from stop.
  // The volume of 2 is out of range on purpose and must reach the mixer as 1.
  AudioPlayer p(device, device.loadClip("AudioClip/_examples/NoiseBurst"), 2.0f, true);
  p.play();
  ASSERT_NE(p.channel(), -1);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FLOAT_EQ(device.channelVolume(p.channel()), 1.0f);
  p.stop();
  device.update(0.0);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(device.playingCount(), 0);
}
