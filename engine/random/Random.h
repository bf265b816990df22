#pragma once
// Seeded random numbers with the same sequence on every standard library:
// std::mt19937 (its output is fixed by the C++ standard) mapped to ranges by
// hand, not through std::uniform_*_distribution.
#include <cstdint>
#include <random>

namespace engine {

struct RandomPoint {
  float x = 0.0f;
  float y = 0.0f;
};

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;
  explicit Random(std::uint32_t seed = kDefaultSeed) : gen_(seed) {}

  void seed(std::uint32_t s) { gen_.seed(s); }

  // min + floor(u × (max − min)) with u in [0, 1): max is excluded, and an
  // empty or reversed range (max ≤ min) returns min.
  int range(int min, int max);
  // min + (max − min) × k / (2^24 − 1), k a 24-bit draw: both bounds reachable.
  float range(float min, float max);
  // range(0, 1): 0 and 1 both reachable.
  float value01();
  // Uniform over the unit disc: sqrt(u1) × (cos 2πu2, sin 2πu2).
  RandomPoint insideUnitCircle();

  // The whole generator, to be put back by restore() (a rewind draws the same again).
  std::mt19937 state() const { return gen_; }
  void restore(const std::mt19937& state) { gen_ = state; }

  // Raw 32-bit draw.
  std::uint32_t next() { return static_cast<std::uint32_t>(gen_()); }
  // A fingerprint of the generator's state (the next draw of a copy); draws nothing.
  std::uint32_t peekState() const {
    std::mt19937 copy = gen_;
    return static_cast<std::uint32_t>(copy());
  }

 private:
  std::mt19937 gen_;
};

// The game's one generator (seeded from --seed at start-up).
Random& random();

}  // namespace engine
