/*
 * Supplies the plain value types for positions, directions and colours, along with degree-based
 * angle functions. The types are passed by value and own nothing, and most operations are
 * constexpr. Angles are in degrees at every interface here and become radians only inside the
 * trigonometric calls.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors, colours and angle helpers.
#include <cmath>
#include <string_view>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kRad2Deg = 57.29578f;
// Built from the same literal as kRad2Deg, so the two factors stay reciprocal when one is edited.
constexpr float kDeg2Rad = 1.0f / 57.29578f;
constexpr float kMaxFloat = 3.4028235e38f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, without a tolerance; a vector holding NaN is unequal even to
  // itself.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root; compare it with a squared distance, so a radius of 3 is tested as 9.
  constexpr float sqrLength() const { return x * x + y * y; }
  // A zero (or tiny) vector normalises to zero.
  Vec2 normalized() const {
    float l = length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0. The way back
  // needs xy(), which drops z.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Channels run from 0 to 1 and the default is opaque white, which leaves a colour unchanged when
// multiplied as a tint. Nothing clamps the channels here.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.9215686f, 0.0156863f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) when malformed.
  static bool fromHtml(std::string_view text, Color& out);
};

// Angle helpers, degrees.
inline float atan2Deg(float y, float x) { return std::atan2(y, x) * kRad2Deg; }
// Difference b - a folded into (-180, 180].
float deltaAngle(float a, float b);
// Turns `current` toward `target` by at most `maxStep` degrees across the ±180 seam.
float moveTowardsAngle(float current, float target, float maxStep);
// Positive angles turn x toward y: (1, 0) by 90 degrees becomes about (0, 1).
inline Vec2 rotate(Vec2 v, float deg) {
  if (deg == 0) return v;  // most parents are not turned
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Unit vector for an angle measured from the x axis, the inverse of atan2Deg up to whole turns and
// rounding.
inline Vec2 directionFromAngle(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }
// NaN fails both comparisons and comes back as NaN.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine
