#pragma once
// Sound recipe: a JSON description of a clip that synthesize() renders to PCM.
//
// Format (all times in seconds, frequencies in Hz, gains linear; "comment" keys are ignored,
// any other unknown key is an error):
//
//   {
//     "duration": 1.5,            required, > 0 (at most 30)
//     "sampleRate": 44100,        optional, 8000..96000
//     "seed": 7,                  optional, drives every random choice (noise, scatter)
//     "normalize": true,          optional, scale the result so its peak is "peak" dBFS
//     "peak": -1,                 optional, target peak in dBFS (<= 0)
//     "loop": false,              optional, for clips played in a loop: layers and the reverb
//                                 tail that run past the end continue at the start
//     "reverb": { "mix": 0.3, "time": 1.2, "damp": 0.4 },   optional Schroeder tail:
//                                 wet level, seconds to fall 60 dB, high damping 0..1
//     "layers": [ layer, ... ]    summed together
//   }
//
//   layer:
//     "gen":      "sine" | "square" | "saw" | "triangle" | "white" | "pink" | "brown"
//                 | "fm" (sine carrier, sine modulator) | "dust" (sparse random clicks)
//     "pitch":    sweep, default 440 (tonal generators)
//     "fmRatio":  modulator frequency / carrier frequency, default 1      ("fm")
//     "fmIndex":  sweep, modulation index in radians, default 1            ("fm")
//     "density":  sweep, clicks per second, default 20                     ("dust")
//     "start":    offset in the clip, default 0
//     "length":   layer length, default to the end of the clip
//     "gain":     default 1
//     "env":      { "type": "adsr", "attack", "decay", "sustain", "release" }
//                 | { "type": "decay", "attack", "decay" }  (decay = seconds to fall 60 dB)
//                 default: flat
//     "tremolo":  { "rate", "depth" }  amplitude wobble, depth 0..1
//     "filters":  [ { "type": "lowpass" | "highpass" | "bandpass" (biquad)
//                           | "lowpass1" | "highpass1" (one pole),
//                     "cutoff": sweep, "q": 0.707 }, ... ]  applied in order
//     "drive":    soft clip amount, 0 = off (tanh(drive x) / tanh(drive))
//     "partials": [ { "ratio": 2.76, "gain": 0.5, "decay": 0.6 }, ... ]
//                 the layer sounds at each pitch x ratio instead of once (list ratio 1 to
//                 keep the fundamental); "decay" scales the envelope's decay and release
//     "repeat":   { "count": 20, "spread": 0.8, "skew": 2, "detune": 0.5,
//                   "gainJitter": 0.5, "taper": 0.7 }
//                 count copies at start + spread x u^skew (u random in 0..1), pitch moved by
//                 up to +-detune octaves, gain lowered by up to gainJitter, and the last
//                 copies quieter by taper (0..1)
//
//   sweep: a number, or { "from": 880, "to": 220, "curve": "exp" | "linear",
//                         "time": 0.3 (reach "to" after this long, then hold; default the
//                                       layer length),
//                         "lfo": { "rate": 5, "depth": 0.02 } (value x (1 + depth sin)) }
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Generator { Sine, Square, Saw, Triangle, White, Pink, Brown, Fm, Dust };
enum class SweepCurve { Linear, Exp };

struct Lfo {
  double rate = 0.0;
  double depth = 0.0;
};

struct Sweep {
  double from = 0.0;
  double to = 0.0;
  SweepCurve curve = SweepCurve::Linear;
  double time = -1.0;  // < 0: the whole layer
  Lfo lfo;

  static Sweep constant(double v) { return Sweep{v, v, SweepCurve::Linear, -1.0, {}}; }
  // Value t seconds into a layer of the given length.
  double at(double t, double layerLength) const;
};

struct Envelope {
  enum class Kind { Flat, Adsr, Decay };
  Kind kind = Kind::Flat;
  double attack = 0.0;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.0;
};

struct Filter {
  enum class Type { Lowpass, Highpass, Bandpass, Lowpass1, Highpass1 };
  Type type = Type::Lowpass;
  Sweep cutoff = Sweep::constant(1000.0);
  double q = 0.707;
};

struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 1.0;
};

struct Scatter {
  int count = 1;
  double spread = 0.0;
  double skew = 1.0;
  double detune = 0.0;
  double gainJitter = 0.0;
  double taper = 0.0;
};

struct Layer {
  Generator gen = Generator::Sine;
  Sweep pitch = Sweep::constant(440.0);
  double fmRatio = 1.0;
  Sweep fmIndex = Sweep::constant(1.0);
  Sweep density = Sweep::constant(20.0);
  double start = 0.0;
  double length = -1.0;  // < 0: to the end of the clip
  double gain = 1.0;
  Envelope env;
  Lfo tremolo;
  std::vector<Filter> filters;
  double drive = 0.0;
  std::vector<Partial> partials;
  Scatter repeat;
};

struct Reverb {
  double mix = 0.0;
  double time = 1.0;
  double damp = 0.3;
};

struct Recipe {
  double duration = 1.0;
  int sampleRate = 44100;
  std::uint32_t seed = 1;
  bool normalize = true;
  double peakDb = -1.0;
  bool loop = false;
  Reverb reverb;
  std::vector<Layer> layers;
};

// Parses recipe JSON. On a bad recipe logs one error line naming sourceName and the field
// (for example "layers[1].filters[0].cutoff.from") and returns nothing.
std::optional<Recipe> parseRecipe(std::string_view json, std::string_view sourceName);

// Reads and parses a recipe file. A missing file logs one info line; a bad one, one error.
std::optional<Recipe> loadRecipeFile(const std::string& file);

}  // namespace engine
