// The built-in maps stand: built from the real block templates on the real ground and
// left alone for 60 s, no block breaks, no joint breaks and no block moves more than
// 0.05 units; and when one block of the tallest building is pushed, the whole building
// wakes up (Box2D wakes everything touching or jointed) and still stands: after 30 s
// no other block of it has moved more than 0.5 units and none broke.
//
// One test per map, so that CTest runs the twenty maps side by side.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "game/core/GroundLayer.h"
#include "templates_test_support.h"

namespace templates_test {
namespace {

constexpr int kStepsPerSecond = 50;  // the fixed step is 0.02 s

// What a block looked like when the map was built.
struct Snapshot {
  Ref<BlockBase> block;
  Ref<FixedJoint> joint;
  Vec2 lo, hi;  // world bounds of its collider
  std::string name, kind;
};

std::vector<Snapshot> snapshot(const std::vector<BlockBase*>& blocks) {
  std::vector<Snapshot> out;
  out.reserve(blocks.size());
  for (BlockBase* b : blocks) {
    Snapshot s{Ref<BlockBase>(b), Ref<FixedJoint>(b->node()->getComponent<FixedJoint>()), {}, {}, b->node()->name(), nameOf(b->ID)};
    if (auto* c = b->node()->getComponent<Collider>()) c->bounds(s.lo, s.hi);
    out.push_back(s);
  }
  return out;
}

// How far the block's collider moved: the largest shift of a corner of its bounds.
float moved(const Snapshot& s) {
  BlockBase* b = s.block.get();
  auto* c = b ? b->node()->getComponent<Collider>() : nullptr;
  Vec2 lo, hi;
  if (!c || !c->bounds(lo, hi)) return 1e9f;
  return std::max({std::fabs(lo.x - s.lo.x), std::fabs(lo.y - s.lo.y), std::fabs(hi.x - s.hi.x),
                   std::fabs(hi.y - s.hi.y)});
}

// A block broke or was switched off, or its joint broke.
std::string damage(const Snapshot& s) {
  BlockBase* b = s.block.get();
  if (!b) return "destroyed";
  if (b->isBroken || !b->node()->activeInHierarchy()) return "broke";
  if (b->isJointBreak) return "its joint broke";
  if (s.joint && s.joint->isBroken()) return "its joint broke";
  return "";
}

class MapStands : public ::testing::TestWithParam<int> {
 protected:
  static inline ContentEngine* content = nullptr;
  MapManager* maps = nullptr;

  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  void SetUp() override {
    if (!content) content = new ContentEngine();
    // Kinds whose class is still the plain BlockBase log a missing cracked sprite.
    setLogSink([](LogLevel, const std::string&) {});
    maps = content->buildPlayPieces();
    content->loadMap(maps, GetParam());
    content->step();  // bodies and joints come alive
  }
  void TearDown() override {
    setLogSink({});
    if (content) content->scene().clear();
  }

  static double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  // Fails for every block of `which` (indices into `shots`) that broke, lost its joint
  // or moved more than `limit`; returns the largest move of the others.
  static float expectStanding(const std::vector<Snapshot>& shots, const std::vector<size_t>& which, float limit) {
    int faults = 0;
    float worst = 0;
    for (size_t i : which) {
      std::string what = damage(shots[i]);
      float d = moved(shots[i]);
      if (what.empty() && d <= limit) {
        worst = std::max(worst, d);
        continue;
      }
      if (++faults <= 10)
        ADD_FAILURE() << shots[i].name << " (" << shots[i].kind << "): "
                      << (what.empty() ? "moved " + std::to_string(d) : what);
    }
    EXPECT_EQ(faults, 0) << "blocks that did not stand";
    return worst;
  }
};

// One test per map, both phases, so that the map is built once.
TEST_P(MapStands, StandsLeftAloneAndWhenWoken) {
  auto blocks = ContentEngine::blocks(maps);
  ASSERT_GE(blocks.size(), 150u);
  auto before = snapshot(blocks);
  std::vector<size_t> all(blocks.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;

  // Left alone for 60 s.
  auto t0 = std::chrono::steady_clock::now();
  content->step(60 * kStepsPerSecond);
  double still = secondsSince(t0);
  {
    SCOPED_TRACE("left alone for 60 s");
    expectStanding(before, all, 0.05f);
  }

  // A small push on a wall half way up the tallest building, under its highest block.
  before = snapshot(blocks);
  size_t top = 0;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i].hi.y > before[top].hi.y) top = i;
  float x = (before[top].lo.x + before[top].hi.x) / 2;
  float midY = (before[top].hi.y + GroundLayer::GroundYPos) / 2;
  size_t hit = top;
  float best = 1e9f;
  for (size_t i = 0; i < before.size(); ++i) {
    float cx = (before[i].lo.x + before[i].hi.x) / 2, cy = (before[i].lo.y + before[i].hi.y) / 2;
    float d = std::fabs(cx - x) + std::fabs(cy - midY);
    if (d < best && before[i].hi.y - before[i].lo.y > 1.5f) best = d, hit = i;
  }
  Body* pushed = blocks[hit]->node()->getComponent<Body>();
  ASSERT_NE(pushed, nullptr);
  pushed->setVelocity({0.5f, 0});

  // The building is what wakes up: the pushed block's joint tree at once, then
  // whatever touches it, step by step.
  std::vector<bool> woke(blocks.size(), false);
  t0 = std::chrono::steady_clock::now();
  for (int s = 0; s < 30 * kStepsPerSecond; ++s) {
    content->step();
    if (s % 5 == 0)
      for (size_t i = 0; i < blocks.size(); ++i)
        if (BlockBase* bb = before[i].block.get(); bb && !woke[i])
          if (auto* b = bb->node()->getComponent<Body>(); b && b->isAwake()) woke[i] = true;
  }
  double awake = secondsSince(t0);
  std::vector<size_t> building;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (woke[i] && i != hit) building.push_back(i);
  EXPECT_GE(building.size(), 3u) << "the push woke nothing around " << before[hit].name;
  float worst;
  {
    SCOPED_TRACE("woken by a push on " + before[hit].name);
    worst = expectStanding(before, building, 0.5f);
  }
  std::printf("map%d: %zu blocks; 60 s left alone in %.1f s; %zu woken by a push on %s, 30 s in %.1f s, "
              "largest move %.3f\n",
              GetParam(), blocks.size(), still, building.size(), before[hit].name.c_str(), awake, worst);
}

INSTANTIATE_TEST_SUITE_P(BuiltInMaps, MapStands, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& p) { return "map" + std::to_string(p.param); });

}  // namespace
}  // namespace templates_test
