/*
 * Turns recipe JSON into a checked Recipe and evaluates its sweeps. loadRecipeFile reads the bytes
 * and hands them to parseRecipe, which checks the text, parses it to a JSON tree while a
 * PathTracker follows the position, and then walks the tree from parseRoot down through layers,
 * filters and sweeps. The walk reports trouble by throwing a RecipeError through fail. parseRecipe
 * catches it, logs one line and returns nothing, so a recipe with a bad field never comes back
 * half filled.
 */
#include "engine/audio/Recipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

// The position u runs 0..1 over the sweep's own time, or over the layer when time is negative, and
// the clamp holds the end value afterwards. A span of zero goes straight to the end value. From
// 880 to 220 at half way, Exp gives 880 x 0.25^0.5 = 440 and Linear gives 550.
double Sweep::at(double t, double layerLength) const {
  const double span = time >= 0.0 ? time : layerLength;
  const double u = span > 0.0 ? std::clamp(t / span, 0.0, 1.0) : 1.0;
  // The ratio form needs both ends above zero; otherwise an Exp sweep is taken as linear.
  double v = curve == SweepCurve::Exp && from > 0.0 && to > 0.0
                 ? from * std::pow(to / from, u)
                 : from + (to - from) * u;
  // The wobble runs on t, not on u, so it goes on after the sweep has reached its end value. Depth
  // 0.02 on 440 swings between 431.2 and 448.8.
  if (lfo.depth != 0.0) v *= 1.0 + lfo.depth * std::sin(2.0 * std::numbers::pi * lfo.rate * t);
  return v;
}

namespace {

using nlohmann::json;

// Carries the field's path and the reason up to parseRecipe. It does not derive from
// std::exception, so it needs a catch clause of its own.
struct RecipeError {
  std::string field;
  std::string message;
};

[[noreturn]] void fail(const std::string& field, const std::string& message) {
  throw RecipeError{field, message};
}

// Gives "layers[0].gain" for path "layers[0]" and key "gain"; the root has an empty path, so its
// keys get no leading dot.
std::string child(const std::string& path, const char* key) {
  return path.empty() ? key : path + "." + key;
}

// Every key of obj must be one of the allowed ones (or "comment").
void checkKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
  // Must come before the lookups: find() and contains() on a JSON value that is not an object
  // report the key as absent, so an array here would pass as an object full of defaults.
  if (!obj.is_object()) fail(path, "expected an object");
  for (const auto& item : obj.items()) {
    bool known = item.key() == "comment";
    for (const char* a : allowed) known = known || item.key() == a;
    if (!known) fail(child(path, item.key().c_str()), "unknown field");
  }
}

// A missing key returns fallback as it is, without the range check, so callers can pass a marker
// outside lo..hi, such as -1 for a length that was not given. A value that is present must be
// finite and within lo..hi, both ends included.
double number(const json& obj, const std::string& path, const char* key, double fallback, double lo,
              double hi) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  const std::string field = child(path, key);
  if (!it->is_number()) fail(field, "expected a number");
  const double v = it->get<double>();
  if (!std::isfinite(v)) fail(field, "expected a finite number");
  if (v < lo || v > hi) {
    std::ostringstream range;
    range << "out of range " << lo << ".." << hi;
    fail(field, range.str());
  }
  return v;
}

// Like number() but the bound lo itself is excluded.
double positive(const json& obj, const std::string& path, const char* key, double fallback, double hi) {
  const double v = number(obj, path, key, fallback, 0.0, hi);
  // Only a key that is present is tested, so a fallback of -1 survives. For "length", 0 fails
  // here, while -2 has already failed in number() as out of range.
  if (obj.contains(key) && v <= 0.0) fail(child(path, key), "must be > 0");
  return v;
}

bool boolean(const json& obj, const std::string& path, const char* key, bool fallback) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) fail(child(path, key), "expected true or false");
  return it->get<bool>();
}

Lfo parseLfo(const json& j, const std::string& path) {
  checkKeys(j, path, {"rate", "depth"});
  return Lfo{number(j, path, "rate", 0.0, 0.0, 1000.0), number(j, path, "depth", 0.0, 0.0, 1.0)};
}

// A sweep is a number or {from, to, curve, time, lfo}; values must lie in lo..hi.
Sweep parseSweep(const json& obj, const std::string& path, const char* key, double fallback, double lo,
                 double hi) {
  const auto it = obj.find(key);
  if (it == obj.end()) return Sweep::constant(fallback);
  const std::string field = child(path, key);
  if (it->is_number()) return Sweep::constant(number(obj, path, key, fallback, lo, hi));
  const json& j = *it;
  checkKeys(j, field, {"from", "to", "curve", "time", "lfo"});
  if (!j.contains("from")) fail(child(field, "from"), "missing");
  Sweep s;
  s.from = number(j, field, "from", fallback, lo, hi);
  // Without "to" the sweep stays at "from", which an lfo can still move.
  s.to = number(j, field, "to", s.from, lo, hi);
  if (const auto c = j.find("curve"); c != j.end()) {
    if (*c == "linear") {
      s.curve = SweepCurve::Linear;
    } else if (*c == "exp") {
      s.curve = SweepCurve::Exp;
      // Sweep::at would fall back to a linear curve here; the error tells the recipe's writer
      // instead. from and to must already be read at this point.
      if (s.from <= 0.0 || s.to <= 0.0) fail(field, "an exp curve needs from and to > 0");
    } else {
      fail(child(field, "curve"), "expected \"linear\" or \"exp\"");
    }
  }
  s.time = positive(j, field, "time", -1.0, 60.0);
  // The const operator[] must not be used with an absent key, so contains() has to come first.
  if (j.contains("lfo")) s.lfo = parseLfo(j["lfo"], child(field, "lfo"));
  return s;
}

// The type is read before the keys are checked because it decides which keys are allowed:
// "sustain" belongs to adsr and is an unknown field for decay. That is why the object test is made
// by hand here and not left to checkKeys.
Envelope parseEnvelope(const json& j, const std::string& path) {
  Envelope e;
  if (!j.is_object()) fail(path, "expected an object");
  const auto type = j.find("type");
  if (type == j.end()) fail(child(path, "type"), "missing");
  if (*type == "adsr") {
    checkKeys(j, path, {"type", "attack", "decay", "sustain", "release"});
    e.kind = Envelope::Kind::Adsr;
    e.sustain = number(j, path, "sustain", 1.0, 0.0, 1.0);
    e.release = number(j, path, "release", 0.0, 0.0, 60.0);
  } else if (*type == "decay") {
    checkKeys(j, path, {"type", "attack", "decay"});
    e.kind = Envelope::Kind::Decay;
    if (!j.contains("decay")) fail(child(path, "decay"), "missing");
  } else {
    fail(child(path, "type"), "expected \"adsr\" or \"decay\"");
  }
  e.attack = number(j, path, "attack", 0.0, 0.0, 60.0);
  // In an adsr a decay of 0 is a direct step to the sustain level; a decay envelope needs a time
  // above 0 to sound after the attack.
  e.decay = e.kind == Envelope::Kind::Decay ? positive(j, path, "decay", 1.0, 60.0)
                                             : number(j, path, "decay", 0.0, 0.0, 60.0);
  return e;
}

Filter parseFilter(const json& j, const std::string& path) {
  checkKeys(j, path, {"type", "cutoff", "q"});
  Filter f;
  const auto type = j.find("type");
  if (type == j.end()) fail(child(path, "type"), "missing");
  static const std::pair<const char*, Filter::Type> kTypes[] = {
      {"lowpass", Filter::Type::Lowpass},   {"highpass", Filter::Type::Highpass},
      {"bandpass", Filter::Type::Bandpass}, {"lowpass1", Filter::Type::Lowpass1},
      {"highpass1", Filter::Type::Highpass1}};
  bool found = false;
  for (const auto& [name, t] : kTypes) {
    if (*type == name) {
      f.type = t;
      found = true;
    }
  }
  if (!found) fail(child(path, "type"), "expected lowpass, highpass, bandpass, lowpass1 or highpass1");
  if (!j.contains("cutoff")) fail(child(path, "cutoff"), "missing");
  f.cutoff = parseSweep(j, path, "cutoff", 1000.0, 1.0, 100000.0);
  f.q = positive(j, path, "q", 0.707, 100.0);
  return f;
}

Scatter parseScatter(const json& j, const std::string& path) {
  checkKeys(j, path, {"count", "spread", "skew", "detune", "gainJitter", "taper"});
  Scatter s;
  const double count = number(j, path, "count", 1.0, 1.0, 1000.0);
  // number() has already limited the value to 1..1000, so the cast to int fits; a count of 2.5 is
  // refused rather than cut to 2.
  if (count != std::floor(count)) fail(child(path, "count"), "expected a whole number");
  s.count = static_cast<int>(count);
  s.spread = number(j, path, "spread", 0.0, 0.0, 60.0);
  s.skew = positive(j, path, "skew", 1.0, 100.0);
  s.detune = number(j, path, "detune", 0.0, 0.0, 4.0);
  s.gainJitter = number(j, path, "gainJitter", 0.0, 0.0, 1.0);
  s.taper = number(j, path, "taper", 0.0, 0.0, 1.0);
  return s;
}

Generator parseGenerator(const json& layer, const std::string& path) {
  const auto it = layer.find("gen");
  const std::string field = child(path, "gen");
  if (it == layer.end()) fail(field, "missing");
  static const std::pair<const char*, Generator> kGens[] = {
      {"sine", Generator::Sine},   {"square", Generator::Square}, {"saw", Generator::Saw},
      {"triangle", Generator::Triangle}, {"white", Generator::White}, {"pink", Generator::Pink},
      {"brown", Generator::Brown}, {"fm", Generator::Fm},         {"dust", Generator::Dust}};
  for (const auto& [name, g] : kGens) {
    if (*it == name) return g;
  }
  // fail() does not return, so the function needs no return value after an unknown name.
  fail(field, "unknown generator " + describeJson(*it));
}

Layer parseLayer(const json& j, const std::string& path, double duration) {
  checkKeys(j, path,
            {"gen", "pitch", "fmRatio", "fmIndex", "density", "start", "length", "gain", "env", "tremolo",
             "filters", "drive", "partials", "repeat"});
  Layer l;
  l.gen = parseGenerator(j, path);
  l.pitch = parseSweep(j, path, "pitch", 440.0, 0.01, 100000.0);
  l.fmRatio = positive(j, path, "fmRatio", 1.0, 100.0);
  l.fmIndex = parseSweep(j, path, "fmIndex", 1.0, 0.0, 100.0);
  l.density = parseSweep(j, path, "density", 20.0, 0.01, 100000.0);
  l.start = number(j, path, "start", 0.0, 0.0, 60.0);
  // Needs the clip's duration, which parseRoot therefore reads before the layers. With a duration
  // of 1.5, a start of 1.5 is already refused.
  if (l.start >= duration) fail(child(path, "start"), "must be before the end of the clip");
  l.length = positive(j, path, "length", -1.0, 60.0);
  l.gain = number(j, path, "gain", 1.0, 0.0, 100.0);
  if (j.contains("env")) l.env = parseEnvelope(j["env"], child(path, "env"));
  if (j.contains("tremolo")) l.tremolo = parseLfo(j["tremolo"], child(path, "tremolo"));
  if (const auto f = j.find("filters"); f != j.end()) {
    if (!f->is_array()) fail(child(path, "filters"), "expected an array");
    // The size is checked first, so an oversized array costs no parsing of its elements.
    if (f->size() > limits::kMaxRecipeFilters)
      fail(child(path, "filters"), "more than " + std::to_string(limits::kMaxRecipeFilters) + " filters");
    for (std::size_t i = 0; i < f->size(); ++i)
      l.filters.push_back(parseFilter((*f)[i], path + ".filters[" + std::to_string(i) + "]"));
  }
  l.drive = number(j, path, "drive", 0.0, 0.0, 100.0);
  if (const auto p = j.find("partials"); p != j.end()) {
    if (!p->is_array()) fail(child(path, "partials"), "expected an array");
    if (p->size() > limits::kMaxRecipePartials)
      fail(child(path, "partials"), "more than " + std::to_string(limits::kMaxRecipePartials) + " partials");
    for (std::size_t i = 0; i < p->size(); ++i) {
      const std::string pp = path + ".partials[" + std::to_string(i) + "]";
      checkKeys((*p)[i], pp, {"ratio", "gain", "decay"});
      l.partials.push_back(Partial{positive((*p)[i], pp, "ratio", 1.0, 100.0),
                                   number((*p)[i], pp, "gain", 1.0, 0.0, 100.0),
                                   positive((*p)[i], pp, "decay", 1.0, 100.0)});
    }
  }
  if (j.contains("repeat")) l.repeat = parseScatter(j["repeat"], child(path, "repeat"));
  return l;
}

Recipe parseRoot(const json& j) {
  checkKeys(j, "", {"duration", "sampleRate", "seed", "normalize", "peak", "loop", "reverb", "layers"});
  Recipe r;
  if (!j.contains("duration")) fail("duration", "missing");
  // The wide range lets finite values through to the next line, whose message says that 0 itself
  // is excluded.
  r.duration = number(j, "", "duration", 1.0, -1e300, 1e300);
  if (r.duration <= 0.0 || r.duration > 30.0) fail("duration", "must be > 0 and at most 30 seconds");
  const double rate = number(j, "", "sampleRate", 44100.0, 8000.0, 96000.0);
  if (rate != std::floor(rate)) fail("sampleRate", "expected a whole number");
  r.sampleRate = static_cast<int>(rate);
  // The upper bound is 2^32 - 1, the largest std::uint32_t, and a double holds it exactly, so the
  // cast below loses nothing once a fraction is ruled out.
  const double seed = number(j, "", "seed", 1.0, 0.0, 4294967295.0);
  if (seed != std::floor(seed)) fail("seed", "expected a whole number");
  r.seed = static_cast<std::uint32_t>(seed);
  r.normalize = boolean(j, "", "normalize", true);
  r.peakDb = number(j, "", "peak", -1.0, -60.0, 0.0);
  r.loop = boolean(j, "", "loop", false);
  if (const auto rv = j.find("reverb"); rv != j.end()) {
    checkKeys(*rv, "reverb", {"mix", "time", "damp"});
    r.reverb.mix = number(*rv, "reverb", "mix", 0.0, 0.0, 1.0);
    r.reverb.time = positive(*rv, "reverb", "time", 1.0, 30.0);
    r.reverb.damp = number(*rv, "reverb", "damp", 0.3, 0.0, 1.0);
  }
  const auto layers = j.find("layers");
  if (layers == j.end()) fail("layers", "missing");
  if (!layers->is_array() || layers->empty()) fail("layers", "expected a non-empty array");
  if (layers->size() > limits::kMaxRecipeLayers)
    fail("layers", "more than " + std::to_string(limits::kMaxRecipeLayers) + " layers");
  for (std::size_t i = 0; i < layers->size(); ++i)
    r.layers.push_back(parseLayer((*layers)[i], "layers[" + std::to_string(i) + "]", r.duration));
  return r;
}

// Tracks the path of the element being parsed, so a number the parser rejects (1e999)
// can still be reported by field.
class PathTracker {
 public:
  // Keeps one frame for each open object or array, the innermost last. Reading
  // {"layers":[{},{"gain":1e999}]}, the end of the first {} pops its frame and raises the array's
  // index to 1, the next key event stores "gain", and path() gives "layers[1].gain" when the
  // parser throws.
  bool onEvent(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: frames_.push_back({false, 0, {}}); break;
      case json::parse_event_t::array_start: frames_.push_back({true, 0, {}}); break;
      case json::parse_event_t::key:
        if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::value: elementDone(); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // Popped first, so that elementDone() counts the closed container in its parent.
        if (!frames_.empty()) frames_.pop_back();
        elementDone();
        break;
    }
    // Returning false would make the parser drop the element.
    return true;
  }

  std::string path() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.array) {
        p += "[" + std::to_string(f.index) + "]";
      } else if (!f.key.empty()) {
        if (!p.empty()) p += '.';
        p += f.key;
      }
    }
    return p;
  }

 private:
  struct Frame {
    bool array;
    int index;
    std::string key;
  };
  void elementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

}  // namespace

std::optional<Recipe> parseRecipe(std::string_view text, std::string_view sourceName) {
  const std::string name(sourceName);
  std::string limitError;
  if (!checkJsonText(text, limits::kMaxRecipeBytes, limitError)) {
    logError("sound recipe %s: %s", name.c_str(), limitError.c_str());
    return std::nullopt;
  }
  // Lives outside the try block so that the handlers can still ask for the path.
  PathTracker tracker;
  json j;
  try {
    // out_of_range is a json::exception too, so its handler has to come first; a number too large
    // for a double ends up there.
    j = json::parse(text, [&](int, json::parse_event_t e, json& parsed) { return tracker.onEvent(e, parsed); });
  } catch (const json::out_of_range&) {
    logError("sound recipe %s: field '%s': expected a finite number", name.c_str(), tracker.path().c_str());
    return std::nullopt;
  } catch (const json::exception& e) {
    logError("sound recipe %s: broken JSON near field '%s': %s", name.c_str(), tracker.path().c_str(),
             e.what());
    return std::nullopt;
  }
  try {
    return parseRoot(j);
  } catch (const RecipeError& e) {
    logError("sound recipe %s: field '%s': %s", name.c_str(), e.field.c_str(), e.message.c_str());
    return std::nullopt;
  } catch (const json::exception& e) {
    logError("sound recipe %s: %s", name.c_str(), e.what());
    return std::nullopt;
  }
}

std::optional<Recipe> loadRecipeFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    logInfo("sound recipe %s: not found, the clip stays silent", file.c_str());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until parseRecipe returns, and the Recipe holds its own data, so no
  // view outlasts the text.
  return parseRecipe(text.str(), file);
}

}  // namespace engine
