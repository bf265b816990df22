#pragma once
// Authored value shapes for effects: a random range, a curve and a colour gradient,
// each evaluated over a normalised time 0..1, with their template codecs.
//
// JSON forms:
//   FloatRange  2.5            or [min, max]
//   Curve       1              or [[t, value], ...]          (linear between keys)
//   Gradient    "#ff8800"      or [[t, colour], ...]         (colour: "#RRGGBB[AA]" or [r,g,b(,a)])
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float a, float b) : min(a), max(b) {}
  // u in 0..1 picks a value between the bounds.
  float at(float u) const { return min + (max - min) * u; }
  bool operator==(const FloatRange&) const = default;
};

struct Curve {
  struct Key {
    float t = 0, value = 1;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;  // sorted by t; empty means the constant 1
  Curve() = default;
  Curve(float constant) : keys{{0, constant}} {}
  Curve(std::vector<Key> k) : keys(std::move(k)) {}
  float evaluate(float t) const;
  bool operator==(const Curve&) const = default;
};

struct Gradient {
  struct Key {
    float t = 0;
    Color color;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;  // sorted by t; empty means white
  Gradient() = default;
  Gradient(Color constant) : keys{{0, constant}} {}
  Gradient(std::vector<Key> k) : keys(std::move(k)) {}
  Color evaluate(float t) const;
  bool operator==(const Gradient&) const = default;
};

template <>
struct FieldCodec<FloatRange> {
  static bool read(const nlohmann::json& j, FloatRange& v, FieldReadContext&, std::string& err);
  static void remap(FloatRange&, const RemapTable&) {}
  static void write(const FloatRange& v, nlohmann::json& out);
};

template <>
struct FieldCodec<Curve> {
  static bool read(const nlohmann::json& j, Curve& v, FieldReadContext&, std::string& err);
  static void remap(Curve&, const RemapTable&) {}
  static void write(const Curve& v, nlohmann::json& out);
};

template <>
struct FieldCodec<Gradient> {
  static bool read(const nlohmann::json& j, Gradient& v, FieldReadContext&, std::string& err);
  static void remap(Gradient&, const RemapTable&) {}
  static void write(const Gradient& v, nlohmann::json& out);
};

}  // namespace engine
