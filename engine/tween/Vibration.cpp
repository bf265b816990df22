/*
 * Builds the offsets of punches and shakes in advance and eases between them when sampled. Both
 * builders take their key count from vibrationSegments(), whose minimum of 2 keeps the division by
 * n - 1 valid. The output vector is resized and overwritten, so it can be reused.
 */
#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

namespace engine {

int vibrationSegments(float vibrations, float duration) {
  float n = std::round(vibrations * duration);
  if (!(n >= 2)) return 2;  // also NaN
  // Capped while still a float, since converting a value too large for int is undefined.
  return n > 100000 ? 100000 : static_cast<int>(n);
}

void buildPunchKeys(Vec3 punch, float duration, float vibrations, float elasticity, std::vector<Vec3>& out) {
  int n = vibrationSegments(vibrations, duration);
  out.resize(n);
  for (int k = 0; k < n; ++k) {
    // With n = 5 and elasticity 1 the signed factors are 1, -0.75, 0.5, -0.25, 0.
    float amplitude = float(n - 1 - k) / float(n - 1);
    float sign = (k % 2 == 0) ? 1.0f : -elasticity;
    out[k] = punch * (amplitude * sign);
  }
  out[n - 1] = Vec3{};
}

void buildShakeKeys(Vec3 strength, float duration, float vibrations, float randomness, bool fadeOut, Random& rng,
                    std::vector<Vec3>& out) {
  int n = vibrationSegments(vibrations, duration);
  out.resize(n);
  float r = std::fabs(randomness);
  float angle = rng.range(0.0f, 360.0f);
  for (int k = 0; k < n; ++k) {
    if (k > 0) angle += 180.0f + rng.range(-r, r);
    float amplitude = fadeOut ? float(n - 1 - k) / float(n - 1) : 1.0f;
    float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
    out[k] = Vec3{strength.x * c, strength.y * s, strength.z * c} * amplitude;
  }
  // Needed without fade-out, where the loop leaves the last key at full strength.
  out[n - 1] = Vec3{};
}

Vec3 sampleKeys(const std::vector<Vec3>& keys, float e) {
  if (keys.empty() || e <= 0) return {};
  if (e >= 1) return keys.back();
  float pos = e * float(keys.size());  // in segments
  // Rounding can lift pos to keys.size() when e is just below 1.
  size_t k = std::min(static_cast<size_t>(pos), keys.size() - 1);
  float u = pos - float(k);
  Vec3 from = k == 0 ? Vec3{} : keys[k - 1];
  float w = 0.5f - 0.5f * std::cos(kPi * u);
  return from + (keys[k] - from) * w;
}

}  // namespace engine
