#include "engine/random/Random.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr std::uint32_t kMax24 = (1u << 24) - 1;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // floor(u × span) with u = next / 2^32, done in integers so it is exact.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  auto offset = (static_cast<std::uint64_t>(next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::range(float min, float max) {
  std::uint32_t k = next() >> 8;
  // Exact bounds even where min + (max − min) would round away from max.
  if (k == 0) return min;
  if (k == kMax24) return max;
  double t = static_cast<double>(k) / kMax24;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

float Random::value01() { return range(0.0f, 1.0f); }

RandomPoint Random::insideUnitCircle() {
  double r = std::sqrt(static_cast<double>(value01()));
  double a = 2.0 * std::numbers::pi * static_cast<double>(value01());
  return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
}

Random& random() {
  static Random instance;
  return instance;
}

}  // namespace engine
