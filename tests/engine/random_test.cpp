#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperBoundAndHandlesEmptyRanges) {
  struct Case {
    int min, max;
    std::set<int> expected;  // every value that must appear, and nothing else
  };
  const std::vector<Case> cases = {
      {0, 5, {0, 1, 2, 3, 4}},
      {-3, -1, {-3, -2}},
      {1, 1, {1}},  // empty range returns min
      {5, 3, {5}},  // reversed range returns min
  };
  for (const Case& c : cases) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.range(c.min, c.max));
    EXPECT_EQ(seen, c.expected) << "range(" << c.min << ", " << c.max << ")";
  }

  Random r(7);
  for (int i = 0; i < 1000; ++i) {
    int v = r.range(INT_MIN, INT_MAX);  // full span must not overflow
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, IntegerDrawIsFloorOfUnitTimesSpan) {
  // The first mt19937 outputs for seed 5489 are fixed by the C++ standard:
  // 3499211612, 581869302, 3890346734, 3586334585, 545404204.
  Random r(5489);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(r.range(0, 100));
  EXPECT_EQ(got, (std::vector<int>{81, 13, 90, 83, 12}));
}

TEST(Random, FloatRangeReachesBothBounds) {
  // 1.1f + (3.3f − 1.1f) in float arithmetic misses 3.3f by one ulp. The seeds
  // were picked so a 24-bit draw of all ones (52706) or all zeros (13406)
  // comes within the first 500 draws.
  const float lo = 1.1f, hi = 3.3f;
  struct Case {
    std::uint32_t seed;
    float bound;
  };
  for (Case c : {Case{52706, hi}, Case{13406, lo}}) {
    Random r(c.seed);
    bool hit = false;
    for (int i = 0; i < 500; ++i) {
      float v = r.range(lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      hit = hit || v == c.bound;
    }
    EXPECT_TRUE(hit) << "seed " << c.seed << " never drew " << c.bound;

    r.seed(c.seed);
    hit = false;
    for (int i = 0; i < 500; ++i) hit = hit || r.value01() == (c.bound == hi ? 1.0f : 0.0f);
    EXPECT_TRUE(hit) << "value01 with seed " << c.seed;
  }
}

TEST(Random, FixedSeedReproducesSequence) {
  auto draw = [](Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(r.range(0, 1000)));
      out.push_back(r.range(-5.0f, 5.0f));
      auto p = r.insideUnitCircle();
      out.push_back(p.x);
      out.push_back(p.y);
    }
    return out;
  };
  Random a(12345), b(12345), c(54321);
  auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  a.seed(12345);
  EXPECT_EQ(first, draw(a)) << "reseeding restarts the sequence";
}

TEST(Random, InsideUnitCircleIsUniformOverTheDisc) {
  Random r(99);
  const int n = 20000;
  int inner = 0;  // inside radius 0.5: a quarter of the disc's area
  for (int i = 0; i < n; ++i) {
    auto p = r.insideUnitCircle();
    float d2 = p.x * p.x + p.y * p.y;
    ASSERT_LE(d2, 1.0f + 1e-6f);
    inner += d2 <= 0.25f;
  }
  EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.02);
}

}  // namespace
