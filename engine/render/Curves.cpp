/*
 * Evaluates keyed curves and gradients and converts them, along with number ranges, to and from
 * JSON. The readers build a local value and assign it only when the whole input is good, so a
 * failed read leaves the target unchanged. They also sort the keys by t, the order that evaluate's
 * forward search relies on.
 */
#include "engine/render/Curves.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// Holds the end values outside the keys and interpolates between them: keys (0, 1) and (1, 3) give
// 1 + 2 × 0.25 = 1.5 at t = 0.25. Two inner keys with the same t make a step, and at that t the
// later one wins because the search uses a strict comparison.
float Curve::evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().t) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].t) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.t - a.t;
      return span > 0 ? a.value + (b.value - a.value) * ((t - a.t) / span) : b.value;
    }
  return keys.back().value;
}

// Follows the same search and end rules as Curve::evaluate.
Color Gradient::evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().t) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].t) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.t - a.t;
      return span > 0 ? Color::lerp(a.color, b.color, (t - a.t) / span) : b.color;
    }
  return keys.back().color;
}

namespace {

bool readNumber(const nlohmann::json& j, float& out) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
  out = j.get<float>();
  return true;
}

// A colour, or a list of numbers that is one.
bool isColourValue(const nlohmann::json& j) {
  // Any string passes here; whether it is a real colour is left to FieldCodec<Color>.
  if (j.is_string()) return true;
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  // Three or four numbers are a colour, while a list of three keys has arrays as elements and
  // fails here.
  for (auto& x : j)
    if (!x.is_number()) return false;
  return true;
}

}  // namespace

bool FieldCodec<FloatRange>::read(const nlohmann::json& j, FloatRange& v, FieldReadContext&, std::string& err) {
  float a = 0, b = 0;
  if (readNumber(j, a)) {
    v = FloatRange(a);
    return true;
  }
  if (j.is_array() && j.size() == 2 && readNumber(j[0], a) && readNumber(j[1], b)) {
    // The bounds are taken as given, so [3, 1] is accepted and FloatRange::at runs from 3 down to
    // 1.
    v = FloatRange(a, b);
    return true;
  }
  err = "expected a number or [min, max]";
  return false;
}

void FieldCodec<FloatRange>::write(const FloatRange& v, nlohmann::json& out) {
  // Equal bounds go out as a plain number, the short form that read accepts.
  if (v.min == v.max)
    out = v.min;
  else
    out = {v.min, v.max};
}

bool FieldCodec<Curve>::read(const nlohmann::json& j, Curve& v, FieldReadContext&, std::string& err) {
  float c = 0;
  if (readNumber(j, c)) {
    v = Curve(c);
    return true;
  }
  if (!j.is_array() || j.empty()) {
    err = "expected a number or a list of [t, value] keys";
    return false;
  }
  Curve out;
  for (auto& k : j) {
    Curve::Key key;
    if (!k.is_array() || k.size() != 2 || !readNumber(k[0], key.t) || !readNumber(k[1], key.value)) {
      err = "expected [t, value] keys";
      return false;
    }
    out.keys.push_back(key);
  }
  // Stable, so keys with equal t keep their authored order, which decides the direction of a step.
  std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  v = std::move(out);
  return true;
}

// A constant curve comes out as a one-key list such as [[0, 2]], which read takes back as the same
// keys.
void FieldCodec<Curve>::write(const Curve& v, nlohmann::json& out) {
  out = nlohmann::json::array();
  for (auto& k : v.keys) out.push_back({k.t, k.value});
}

bool FieldCodec<Gradient>::read(const nlohmann::json& j, Gradient& v, FieldReadContext& ctx, std::string& err) {
  // Tested before the key list because a colour may itself be an array.
  if (isColourValue(j)) {
    Color c;
    if (!FieldCodec<Color>::read(j, c, ctx, err)) return false;
    v = Gradient(c);
    return true;
  }
  if (!j.is_array() || j.empty()) {
    err = "expected a colour or a list of [t, colour] keys";
    return false;
  }
  Gradient out;
  for (auto& k : j) {
    Gradient::Key key;
    if (!k.is_array() || k.size() != 2 || !readNumber(k[0], key.t) || !isColourValue(k[1])) {
      err = "expected [t, colour] keys";
      return false;
    }
    // The colour codec's own message in err is passed on.
    if (!FieldCodec<Color>::read(k[1], key.color, ctx, err)) return false;
    out.keys.push_back(key);
  }
  std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  v = std::move(out);
  return true;
}

void FieldCodec<Gradient>::write(const Gradient& v, nlohmann::json& out) {
  out = nlohmann::json::array();
  for (auto& k : v.keys) {
    nlohmann::json colour;
    FieldCodec<Color>::write(k.color, colour);
    out.push_back({k.t, colour});
  }
}

}  // namespace engine
