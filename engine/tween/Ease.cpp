/*
 * Computes the easing curves and converts between curves and their names. easeValue() settles the
 * two ends itself, so the formulas and helpers below it only deal with progress strictly between 0
 * and 1. The in-out curves squeeze an "in" shape into the first half and its "out" counterpart
 * into the second, meeting at 0.5. The name table is indexed by the enum's value in both
 * directions.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Sets how far the Back curves overshoot: with this value OutBack peaks at about 1.1, near t =
// 0.58.
constexpr float kBack = 1.70158f;
// Each half of InOutBack is scaled by 1/2, which would halve the overshoot too; the larger factor
// brings it back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;
// Gives 2 * 3 + 1 = 7 half swings; the odd count makes swing() finish on 1 instead of back at 0.
constexpr int kFlashSwings = 3;  // full swings of the Flash family

// Four pieces of one parabola, each shifted to its own low point. They touch 1 at t = 1/d, 2/d,
// 2.5/d and 1, and dip to 0.75, 0.9375 and 0.984375 in between.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// 0 at t = 0, 1 at t = 1, swinging kFlashSwings + 1/2 times in between.
float swing(float t) { return 0.5f - 0.5f * std::cos(kPi * (2 * kFlashSwings + 1) * t); }

// Swings between 0 and t, so the peaks grow with progress.
float inFlash(float t) { return t * swing(t); }
// Swings between t and 1, so the dips shrink with progress.
float outFlash(float t) { return 1 - (1 - t) * (1 - swing(t)); }

float power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
// The second half is the first one turned about (0.5, 0.5): for n = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float inOutPow(float t, int n) {
  return t < 0.5f ? power(2 * t, n) / 2 : 1 - power(2 - 2 * t, n) / 2;
}

// Must follow the order of the Ease enum; the assertion below checks only the number of names.
constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));

}  // namespace

// The ends are returned directly because some formulas miss them: InExpo at 0 would give
// exp2(-10), about 0.001. The clamp also keeps the square roots of the Circ curves from going
// negative.
float easeValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(kPi * t);
    case Ease::InQuad: return inPow(t, 2);
    case Ease::OutQuad: return outPow(t, 2);
    case Ease::InOutQuad: return inOutPow(t, 2);
    case Ease::InCubic: return inPow(t, 3);
    case Ease::OutCubic: return outPow(t, 3);
    case Ease::InOutCubic: return inOutPow(t, 3);
    case Ease::InQuart: return inPow(t, 4);
    case Ease::OutQuart: return outPow(t, 4);
    case Ease::InOutQuart: return inOutPow(t, 4);
    case Ease::InQuint: return inPow(t, 5);
    case Ease::OutQuint: return outPow(t, 5);
    case Ease::InOutQuint: return inOutPow(t, 5);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    // At t = 0.5 the sine is sin(-pi/2) = -1 in both branches, so both give 0.5 and the halves
    // join.
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash: return swing(t);
    case Ease::InFlash: return inFlash(t);
    case Ease::OutFlash: return outFlash(t);
    case Ease::InOutFlash: return t < 0.5f ? inFlash(2 * t) / 2 : 0.5f + outFlash(2 * t - 1) / 2;
    case Ease::Count: break;
  }
  // Reached for Count or a value outside the enum, which ease linearly.
  return t;
}

const char* easeName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "?";
}

bool easeFromName(std::string_view name, Ease& out) {
  for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i)
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
