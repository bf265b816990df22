/*
 * Renders a Recipe to samples. synthesize fills one mix buffer layer by layer: renderLayer splits
 * a layer into voices, one for each pairing of repeat copy and partial, and renderVoice adds a
 * voice to the mix block by block through source, filters, drive and envelope. Loop folding,
 * reverb, end fade and level then run over the whole mix, in that order. Random numbers come from
 * seeds derived from the recipe's seed, the layer index, the copy and the partial, so voices share
 * no generator state and a recipe repeats its random choices.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

// Control values (pitch, envelope, cutoff) are computed every kBlock samples and
// interpolated linearly in between.
constexpr int kBlock = 32;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kVoiceDeclick = 0.002;  // fade at the end of every voice
constexpr double kClipDeclick = 0.005;   // fade at the end of a clip that does not loop
constexpr double kLoopCrossfade = 0.05;  // overlap of a sound that runs through a loop's seam
constexpr double kLn1000 = 6.907755278982137;  // a 60 dB fall

// PCG32: small, fast and the same on every platform.
class Rng {
 public:
  // The generator needs an odd increment for its full period, hence the low 1 bit.
  explicit Rng(std::uint64_t seed) : inc_((seed << 1u) | 1u) {
    next();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    next();
  }
  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
  double unit() { return (next() >> 8) * (1.0 / 16777215.0); }  // 0..1, both reachable
  float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777215.0f) - 1.0f; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_;
};

// Mixes two numbers into one seed so that neighbouring inputs, such as copy 0 and copy 1, start
// unrelated sequences. The arguments are not interchangeable.
std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
  std::uint64_t z = a * 0x9e3779b97f4a7c15ULL + b + 0x632be59bd9b4e019ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr int kSineSize = 4096;

// The extra entry closes the wave, so fastSin can read table[i + 1] at the last index without
// wrapping.
const std::array<float, kSineSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
    return t;
  }();
  return table;
}

// sin(2 pi phase) for phase in 0..1.
inline float fastSin(const float* table, double phase) {
  const double x = phase * kSineSize;
  // A phase of exactly 1 would read past the table; the min turns it into index 4095 with f = 1.
  const int i = std::min(static_cast<int>(x), kSineSize - 1);
  const float f = static_cast<float>(x - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

inline double wrap01(double x) { return x - std::floor(x); }

// Advances an oscillator phase by an increment below 1.
inline double advance(double phase, double inc) {
  phase += inc;
  return phase >= 1.0 ? phase - 1.0 : phase;
}

// Band-limited step correction for saw and square.
inline double polyBlep(double t, double dt) {
  // t is the phase and dt the step per sample. Samples within one step of the jump at phase 0 are
  // changed: at t = 0 the saw's -1 less the -1 returned here gives 0, the middle of the jump. With
  // dt = 0 neither test holds for t in 0..1, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// tanh-like soft clip, exact at 0 and flat beyond |x| = 3.
inline float softClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

struct EnvelopeShape {
  Envelope env;
  double length = 0.0;  // voice length
  double scale = 1.0;   // multiplies decay and release

  // ADSR and decay envelopes never rise again after the attack.
  double at(double t) const {
    if (t < 0.0) return 0.0;
    double g = 1.0;
    const double a = env.attack;
    const double d = env.decay * scale;
    switch (env.kind) {
      case Envelope::Kind::Flat: break;
      case Envelope::Kind::Adsr: {
        const double r = env.release * scale;
        // The release is placed to end with the voice: length 1 and release 0.2 start it at 0.8,
        // and it falls in a straight line from the level reached by then.
        const double releaseStart = std::max(0.0, length - r);
        if (t < releaseStart) {
          g = adsrLevel(t, a, d);
        } else {
          g = adsrLevel(releaseStart, a, d) * (r > 0.0 ? std::max(0.0, 1.0 - (t - releaseStart) / r) : 0.0);
        }
        break;
      }
      case Envelope::Kind::Decay:
        // After d seconds the exponent is -ln 1000, so the level is 0.001, which is 60 dB down.
        g = t < a ? t / a : (d > 0.0 ? std::exp(-(t - a) * kLn1000 / d) : 0.0);
        break;
    }
    // Brings all three kinds, Flat included, to zero over the last 2 ms and holds zero past the
    // length.
    return g * std::clamp((length - t) / kVoiceDeclick, 0.0, 1.0);
  }

  // The tests with < let a zero attack or decay skip its division. With sustain 0.5, half way
  // through the decay gives 1 - 0.5 x 0.5 = 0.75.
  double adsrLevel(double t, double a, double d) const {
    if (t < a) return t / a;
    t -= a;
    if (t < d) return 1.0 - (1.0 - env.sustain) * t / d;
    return env.sustain;
  }
};

// One filter of one voice. setCutoff changes the coefficients and leaves the memory of past
// samples alone, so the cutoff can move between blocks without restarting the filter.
class FilterState {
 public:
  explicit FilterState(const Filter& f) : filter_(f) {}

  void setCutoff(double hz, double sampleRate) {
    const double fc = std::clamp(hz, 10.0, 0.45 * sampleRate);
    const double w0 = kTwoPi * fc / sampleRate;
    if (filter_.type == Filter::Type::Lowpass1 || filter_.type == Filter::Type::Highpass1) {
      a_ = static_cast<float>(1.0 - std::exp(-w0));
      return;
    }
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(filter_.q, 0.01));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (filter_.type) {
      case Filter::Type::Lowpass: b0 = b2 = (1.0 - c) / 2.0, b1 = 1.0 - c; break;
      case Filter::Type::Highpass: b0 = b2 = (1.0 + c) / 2.0, b1 = -(1.0 + c); break;
      default: b0 = alpha, b1 = 0.0, b2 = -alpha; break;  // band-pass, 0 dB at the centre
    }
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * c / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
  }

  // Filters a block in place.
  void process(float* x, int n) {
    switch (filter_.type) {
      case Filter::Type::Lowpass1:
        for (int i = 0; i < n; ++i) x[i] = y_ += a_ * (x[i] - y_);  // y follows x
        break;
      case Filter::Type::Highpass1:
        for (int i = 0; i < n; ++i) {
          y_ += a_ * (x[i] - y_);
          x[i] -= y_;
        }
        break;
      default:  // transposed direct form II
        for (int i = 0; i < n; ++i) {
          const float y = b0_ * x[i] + z1_;
          // z1_ takes the old z2_, and both need the unfiltered x[i], so these steps must keep
          // their order.
          z1_ = b1_ * x[i] - a1_ * y + z2_;
          z2_ = b2_ * x[i] - a2_ * y;
          x[i] = y;
        }
        break;
    }
  }

  const Filter& filter() const { return filter_; }

 private:
  Filter filter_;
  float a_ = 1.0f, y_ = 0.0f;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f, z1_ = 0.0f, z2_ = 0.0f;
};

// One sounding copy of a layer (repeat copies x partials).
struct Voice {
  double offset = 0.0;  // seconds after the layer start
  double pitchScale = 1.0;
  double gain = 1.0;
  double envScale = 1.0;
  std::uint64_t seed = 0;
  double fadeIn = 0.0;  // equal-power fades, seconds; used to cross-fade over a loop's seam
  double fadeOut = 0.0;
};

// Adds the voice to out, which may already hold other voices. length is in seconds and drives
// envelope, sweeps and fades; n is the number of samples that fit in the mix and may be smaller.
void renderVoice(const Layer& layer, const Voice& v, double length, double sampleRate, float* out, int n) {
  const float* table = sineTable().data();
  Rng rng(v.seed);
  std::vector<FilterState> filters(layer.filters.begin(), layer.filters.end());
  const EnvelopeShape env{layer.env, length, v.envScale};
  // Below half a cycle per sample, and so below the 1 that advance() needs, since it subtracts 1
  // at most once.
  const double maxInc = 0.49;
  const float drive = static_cast<float>(layer.drive);
  const float driveNorm = drive > 0.0f ? 1.0f / softClip(drive) : 1.0f;
  const bool decaysForGood = layer.env.kind != Envelope::Kind::Flat;

  double phase = 0.0, modPhase = 0.0;
  float pinkB0 = 0, pinkB1 = 0, pinkB2 = 0, brown = 0;
  float block[kBlock];

  auto amplitude = [&](double t, double e) {
    double g = e * layer.gain * v.gain;
    // At the same point of the seam one voice is at sin(x) and the other at cos(x); the squares
    // add up to 1, which keeps the power level.
    if (v.fadeIn > 0.0 && t < v.fadeIn) g *= std::sin(0.5 * std::numbers::pi * t / v.fadeIn);
    if (v.fadeOut > 0.0 && length - t < v.fadeOut)
      g *= std::sin(0.5 * std::numbers::pi * std::max(0.0, length - t) / v.fadeOut);
    if (layer.tremolo.depth > 0.0)
      g *= 1.0 - layer.tremolo.depth * (0.5 + 0.5 * std::sin(kTwoPi * layer.tremolo.rate * t));
    return g;
  };
  auto increment = [&](double t) {
    return std::clamp(layer.pitch.at(t, length) * v.pitchScale / sampleRate, 0.0, maxInc);
  };

  for (int b = 0; b < n; b += kBlock) {
    const int m = std::min(kBlock, n - b);
    const double t0 = b / sampleRate;
    const double t1 = (b + m) / sampleRate;
    const double e0 = env.at(t0), e1 = env.at(t1);
    // Stops once the envelope has died out. The attack test keeps a voice that is still rising
    // from zero, and Flat is left out because it has no decay.
    if (decaysForGood && t0 > layer.env.attack && e0 < 1e-6 && e1 < 1e-6) break;
    const double inc0 = increment(t0), incStep = (increment(t1) - inc0) / m;

    // Oscillator or noise source; each case runs its own loop over the block.
    switch (layer.gen) {
      case Generator::Sine:
        for (int i = 0; i < m; ++i) {
          block[i] = fastSin(table, phase);
          phase = advance(phase, inc0 + incStep * i);
        }
        break;
      case Generator::Square:
        for (int i = 0; i < m; ++i) {
          const double inc = inc0 + incStep * i;
          block[i] = static_cast<float>((phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, inc) -
                                        polyBlep(wrap01(phase + 0.5), inc));
          phase = advance(phase, inc);
        }
        break;
      case Generator::Saw:
        for (int i = 0; i < m; ++i) {
          const double inc = inc0 + incStep * i;
          block[i] = static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, inc));
          phase = advance(phase, inc);
        }
        break;
      case Generator::Triangle:
        for (int i = 0; i < m; ++i) {
          block[i] = static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
          phase = advance(phase, inc0 + incStep * i);
        }
        break;
      case Generator::White:
        for (int i = 0; i < m; ++i) block[i] = rng.bipolar();
        break;
      case Generator::Pink:  // Paul Kellet's economy filter
        for (int i = 0; i < m; ++i) {
          const float w = rng.bipolar();
          pinkB0 = 0.99765f * pinkB0 + w * 0.0990460f;
          pinkB1 = 0.96300f * pinkB1 + w * 0.2965164f;
          pinkB2 = 0.57000f * pinkB2 + w * 1.0526913f;
          block[i] = (pinkB0 + pinkB1 + pinkB2 + w * 0.1848f) * 0.25f;
        }
        break;
      case Generator::Brown:
        for (int i = 0; i < m; ++i) {
          brown = 0.997f * brown + 0.03f * rng.bipolar();
          block[i] = brown * 2.0f;
        }
        break;
      case Generator::Fm: {
        // The index is held in cycles, not radians. wrap01 is needed below because the modulation
        // can push the phase under 0 or over a full cycle.
        const double index0 = layer.fmIndex.at(t0, length) / kTwoPi;
        const double indexStep = (layer.fmIndex.at(t1, length) / kTwoPi - index0) / m;
        for (int i = 0; i < m; ++i) {
          const double inc = inc0 + incStep * i;
          block[i] = fastSin(table, wrap01(phase + (index0 + indexStep * i) * fastSin(table, modPhase)));
          modPhase = advance(modPhase, std::min(inc * layer.fmRatio, maxInc));
          phase = advance(phase, inc);
        }
        break;
      }
      case Generator::Dust: {
        // Clicks per second over samples per second gives the chance per sample: density 20 at
        // 44100 Hz is about 0.00045.
        const double clickChance = layer.density.at(t0, length) / sampleRate;
        for (int i = 0; i < m; ++i) {
          block[i] = 0.0f;
          if (rng.unit() < clickChance) {
            const float a = static_cast<float>(0.3 + 0.7 * rng.unit());
            block[i] = (rng.next() & 1u) ? a : -a;
          }
        }
        break;
      }
    }

    for (FilterState& f : filters) {
      f.setCutoff(f.filter().cutoff.at(t0, length), sampleRate);
      f.process(block, m);
    }
    if (drive > 0.0f) {
      for (int i = 0; i < m; ++i) block[i] = softClip(block[i] * drive) * driveNorm;
    }
    // The envelope comes after filters and drive, so the amount of distortion does not change as
    // the voice fades.
    const double amp0 = amplitude(t0, e0), ampStep = (amplitude(t1, e1) - amp0) / m;
    for (int i = 0; i < m; ++i) out[b + i] += block[i] * static_cast<float>(amp0 + ampStep * i);
  }
}

void renderLayer(const Recipe& recipe, std::size_t layerIndex, std::vector<float>& mix) {
  const Layer& layer = recipe.layers[layerIndex];
  const double sr = recipe.sampleRate;
  const int total = static_cast<int>(mix.size());
  // A default Partial has ratio, gain and decay 1, so a layer without partials goes through the
  // same loop unchanged.
  static const std::vector<Partial> kFundamental{Partial{}};
  const std::vector<Partial>& partials = layer.partials.empty() ? kFundamental : layer.partials;
  const Scatter& rep = layer.repeat;

  for (int copy = 0; copy < rep.count; ++copy) {
    const std::uint64_t copySeed = mixSeed(mixSeed(recipe.seed, layerIndex), static_cast<std::uint64_t>(copy));
    Rng rng(copySeed);
    Voice v;
    // The three draws are made in this order even where a setting is 0, so changing one setting
    // does not shift the random numbers behind the others. With spread 0.8, skew 2 and a draw of
    // 0.5, the offset is 0.8 x 0.25 = 0.2.
    v.offset = rep.spread * std::pow(rng.unit(), rep.skew);
    v.pitchScale = std::exp2(rep.detune * (2.0 * rng.unit() - 1.0));
    v.gain = 1.0 - rep.gainJitter * rng.unit();
    if (rep.spread > 0.0) v.gain *= 1.0 - rep.taper * (v.offset / rep.spread);

    const double begin = layer.start + v.offset;
    const bool toTheEnd = layer.length <= 0.0;
    // A copy without a set length ends with the clip, so one scattered to the end or beyond gets
    // no length and is skipped below.
    const double length = toTheEnd ? recipe.duration - begin : layer.length;
    const int first = static_cast<int>(std::lround(begin * sr));
    if (length <= 0.0 || first >= total) continue;

    for (std::size_t p = 0; p < partials.size(); ++p) {
      Voice pv = v;
      pv.pitchScale *= partials[p].ratio;
      pv.gain *= partials[p].gain;
      pv.envScale = partials[p].decay;
      pv.seed = mixSeed(copySeed, p + 1);
      double voiceLength = length;
      // In a loop, a sound still going at the end runs on past it and is cross-faded with
      // its own start (when it starts with the clip), so the seam is not heard.
      const bool throughSeam = EnvelopeShape{layer.env, length, pv.envScale}.at(length - kLoopCrossfade) > 1e-3;
      // The extra 50 ms land in the second half of the doubled mix, and synthesize folds them onto
      // the first 50 ms, where the fade in runs.
      if (recipe.loop && toTheEnd && throughSeam) {
        voiceLength += kLoopCrossfade;
        pv.fadeOut = kLoopCrossfade;
        if (begin == 0.0) pv.fadeIn = kLoopCrossfade;
      }
      const int n = std::min(static_cast<int>(std::lround(voiceLength * sr)), total - first);
      renderVoice(layer, pv, voiceLength, sr, mix.data() + first, n);
    }
  }
}

// Schroeder reverb: four damped feedback combs in parallel, then two allpasses in series.
class SchroederReverb {
 public:
  SchroederReverb(const Reverb& r, double sampleRate) {
    static const int kCombs[4] = {1116, 1277, 1422, 1617};
    static const int kAllpasses[2] = {556, 225};
    const double scale = sampleRate / 44100.0;
    for (int i = 0; i < 4; ++i) {
      Comb& c = combs_[i];
      // Delay lengths are given for 44100 Hz and scale with the rate: 1116 becomes 558 at 22050
      // Hz. The max keeps at least one sample for process() to read.
      c.line.assign(std::max(1, static_cast<int>(kCombs[i] * scale)), 0.0f);
      // Chosen so that repeated passes fall 60 dB in r.time seconds. For 1116 samples at 44100 Hz
      // and 1.2 s it is 10^(-3 x 1116 / 52920), about 0.864.
      c.feedback = static_cast<float>(std::pow(10.0, -3.0 * c.line.size() / (sampleRate * r.time)));
      // Staying below 1 matters: at 1, store would take in nothing new and there would be no tail.
      c.damp = static_cast<float>(r.damp * 0.9);
    }
    for (int i = 0; i < 2; ++i) allpasses_[i].line.assign(std::max(1, static_cast<int>(kAllpasses[i] * scale)), 0.0f);
  }

  // Returns the tail without the dry signal. A line is read before it is written at the same
  // position, so the delay is its full length.
  float process(float in) {
    float sum = 0.0f;
    for (Comb& c : combs_) {
      const float y = c.line[c.pos];
      c.store = y * (1.0f - c.damp) + c.store * c.damp;
      c.line[c.pos] = in * 0.25f + c.store * c.feedback;
      if (++c.pos == c.line.size()) c.pos = 0;
      sum += y;
    }
    for (Allpass& a : allpasses_) {
      const float buffered = a.line[a.pos];
      a.line[a.pos] = sum + buffered * 0.5f;
      if (++a.pos == a.line.size()) a.pos = 0;
      sum = buffered - sum;
    }
    return sum;
  }

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float feedback = 0.0f, damp = 0.0f, store = 0.0f;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  Comb combs_[4];
  Allpass allpasses_[2];
};

}  // namespace

Clip synthesize(const Recipe& recipe) {
  Clip clip;
  clip.sampleRate = recipe.sampleRate;
  const int n = static_cast<int>(std::lround(recipe.duration * recipe.sampleRate));
  if (n <= 0) return clip;

  // A looping clip renders a second period and folds it back onto the first, so tails
  // that run past the end continue at the start.
  std::vector<float> mix(static_cast<std::size_t>(recipe.loop ? 2 * n : n), 0.0f);
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) renderLayer(recipe, i, mix);
  if (recipe.loop) {
    for (int i = 0; i < n; ++i) mix[i] += mix[n + i];
    mix.resize(n);
  }

  if (recipe.reverb.mix > 0.0) {
    SchroederReverb reverb(recipe.reverb, recipe.sampleRate);
    const float wet = static_cast<float>(recipe.reverb.mix);
    if (recipe.loop) {
      // The output is dropped and mix stays untouched, so the next loop feeds the same period
      // again with the tail already ringing.
      for (int i = 0; i < n; ++i) reverb.process(mix[i]);  // settle on one period first
    }
    for (int i = 0; i < n; ++i) mix[i] += wet * reverb.process(mix[i]);
  }

  if (!recipe.loop) {
    const int fade = std::min(n, static_cast<int>(kClipDeclick * recipe.sampleRate));
    // Runs back from the last sample, which gets factor 0. The fade is 220 samples at 44100 Hz; if
    // it is 0, the loop does not run and nothing is divided.
    for (int i = 0; i < fade; ++i) mix[n - 1 - i] *= static_cast<float>(i) / fade;
  }

  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  clip.sourcePeak = peak;
  // The threshold keeps a silent mix from being divided by zero. A peak of -1 dBFS gives a target
  // of 10^(-1/20), about 0.891; parseRoot allows at most 0 dBFS, so this branch needs no clamp.
  if (recipe.normalize && peak > 1e-9f) {
    const float gain = static_cast<float>(std::pow(10.0, recipe.peakDb / 20.0)) / peak;
    for (float& s : mix) s *= gain;
  } else {
    for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
  }
  clip.samples = std::move(mix);
  return clip;
}

// A missing or bad recipe has already been logged by loadRecipeFile and gives a default Clip.
Clip renderRecipeFile(const std::string& file) {
  const auto recipe = loadRecipeFile(file);
  return recipe ? synthesize(*recipe) : Clip{};
}

}  // namespace engine
