// The air raids from their templates: the three cooldowns, the Apache's rockets, the
// C-130's stick of five thrown toward the target, and the drone swarm converging on the
// tapped point from the view's edges.
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game/map/MapManager.h"
#include "game/skills/military/AH64Apache.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/AH64ApacheMissile.h"
#include "game/skills/military/C130Hercules.h"
#include "game/skills/military/C130HerculesBomb.h"
#include "game/skills/military/C130HerculesManager.h"
#include "game/skills/military/DroneBomb.h"
#include "game/skills/military/DroneBombManager.h"
#include "game/skills/military/ViewEdges.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

// The managers keep their last-call times in static fields, which outlive a test, so the fixture
// wraps each of them in a Restore to keep one test's raids from starting the cooldown of the next.
struct AirRaidsTest : RaidFixture {
  Restore<float> apacheLast{AH64ApacheManager::lastTimeSpawnAH64Apache};
  Restore<float> c130Last{C130HerculesManager::lastTimeSpawnC130Hercules};
  Restore<float> dronesLast{DroneBombManager::lastTimeSpawnDroneBomb};
  // Borders this wide keep an aircraft in flight for a whole test: an Apache at its fastest, 12 x
  // 1.2 = 14.4 units a second, gets from -20 to 340 in 25 s, still short of 400.
  Restore<Vec2> leftBorder{MapManager::leftBorderPos, Vec2{-400, 5}};
  Restore<Vec2> rightBorder{MapManager::rightBorderPos, Vec2{400, 5}};

  template <class T>
  T* manager() {
    return scene.createNode("manager")->addComponent<T>();
  }
};

}  // namespace

// Each raid is called three times: accepted, refused just inside its cooldown, accepted just past
// it. The last call also proves that a refused call does not restart the cooldown.
TEST_F(AirRaidsTest, EachRaidIgnoresCallsWithinItsCooldown) {
  auto* apaches = manager<AH64ApacheManager>();
  auto* c130s = manager<C130HerculesManager>();
  auto* drones = manager<DroneBombManager>();
  struct Raid {
    // The lambdas bring the different results, a wave's success and a plane pointer, down to one
    // bool.
    const char* name;
    float cooldown;
    std::function<bool()> call;
  };
  const Raid raids[] = {{"apache", 1.0f, [&] { return apaches->CallWave(); }},
                        {"c130", 0.3f, [&] { return c130s->CallC130Hercules() != nullptr; }},
                        {"drones", 1.5f, [&] { return drones->CallWave(); }}};
  run(1.6f);  // past the cooldowns that start at 0
  for (const Raid& r : raids) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(r.call());
    // Three frames short of the cooldown, then four more: the Apache is refused at 0.94 s and
    // accepted at 1.02 s.
    run(r.cooldown - 0.06f);
    EXPECT_FALSE(r.call());
    run(0.08f);
    EXPECT_TRUE(r.call());
  }
}

TEST_F(AirRaidsTest, AnApacheFiresTwelveRocketsAtMostTheFirstAfterAboutEightTenthsOfASecond) {
  run(1.1f);
  auto* heli = spawn<AH64Apache>(PrefabsSkillName::AH64Apache);
  heli->node()->setPosition(Vec3(-20, 400, 0));  // clear of everything
  heli->node()->setActive(true);
  // Read before the attack starts, so that the first rocket's whole delay is measured.
  const float start = engine::time().now();
  heli->StartStormAttack();
  float first = -1;
  int launches = 0;
  std::set<AH64ApacheMissile*> flying;
  for (int i = 0; i < 1250; ++i) {  // 25 s
    frame();
    std::set<AH64ApacheMissile*> now;
    for (AH64ApacheMissile* r : live<AH64ApacheMissile>()) {
      now.insert(r);
      // A rocket that was live in the last frame is still on the same flight.
      if (flying.count(r)) continue;
      ++launches;
      if (first < 0) first = engine::time().now() - start;
    }
    // Replaced, not merged: a pooled rocket that went away and is launched again must count as a
    // new launch.
    flying = now;
  }
  // 0.8 s give or take a tenth, widened by one frame of 0.02 s and a little rounding.
  EXPECT_GE(first, 0.72f - 0.021f);
  EXPECT_LE(first, 0.88f + 0.021f);
  EXPECT_EQ(launches, 12);
  EXPECT_EQ(heli->remainRocket, 0);
  // Still crossing: it flies at 12 units a second (x 0.8 ... 1.2) toward the right border.
  EXPECT_TRUE(heli->node()->activeSelf());
  // The slowest flight covers 25 x 12 x 0.8 = 240 units, so x must be past 219.
  EXPECT_GT(heli->node()->position2().x, -20 + 25 * 12 * 0.8f - 1);
}

TEST_F(AirRaidsTest, AC130NearItsTargetDropsAtOnceAStickOfFiveThrownParallelTowardIt) {
  auto* planes = manager<C130HerculesManager>();
  C130Hercules* plane = planes->CallC130Hercules();
  ASSERT_NE(plane, nullptr);
  const float calledAt = engine::time().now();
  const Vec2 start = plane->node()->position2();
  // Set before the first frame runs, so the plane's first update already sees this target.
  plane->bombingPos = start + Vec2{-30, -40};  // less than 60 units left of it
  std::map<C130HerculesBomb*, Vec2> thrown;
  std::vector<float> dropTimes;
  for (int i = 0; i < 40; ++i) {
    frame();
    for (C130HerculesBomb* b : live<C130HerculesBomb>())
      if (!thrown.count(b)) {
        // The velocity is kept from the first frame a bomb is seen, before gravity has bent its
        // path.
        thrown[b] = velocity(b->node());
        dropTimes.push_back(engine::time().now());
      }
  }
  ASSERT_EQ(thrown.size(), 5u);
  EXPECT_EQ(plane->remainBomb, 0);
  EXPECT_LE(dropTimes.front() - calledAt, 2 * 0.02f + 1e-4f) << "the first frame the plane updates";
  for (size_t i = 1; i < dropTimes.size(); ++i) EXPECT_GE(dropTimes[i] - dropTimes[i - 1], 0.055f - 1e-4f);
  // Toward the target along the first bomb's line: 70 a second, all parallel (one step of gravity aside).
  const Vec2 dir = plane->bombingDirection;
  // (30, 40) has length 50, which gives (0.6, 0.8); the tolerance covers the plane's own movement.
  EXPECT_NEAR(dir.x, 0.6f, 0.05f);  // from the target to the plane's belly, 30 right and 40 up
  EXPECT_NEAR(dir.y, 0.8f, 0.05f);
  for (auto& [b, v] : thrown) {
    // bombingDirection points from the target up to the plane, so the bombs fly against it: about
    // -42 across and -56 down.
    EXPECT_NEAR(v.x, -70 * dir.x, 0.05f);
    EXPECT_NEAR(v.y, -70 * dir.y, 0.3f);
  }
}

TEST_F(AirRaidsTest, AC130FarFromItsTargetWaitsUntilItIsWithinSixtyUnits) {
  auto* planes = manager<C130HerculesManager>();
  C130Hercules* plane = planes->CallC130Hercules();
  ASSERT_NE(plane, nullptr);
  // 100 units to the left at 100 units a second: the 60-unit limit is crossed after about 0.4 s,
  // between the two checks.
  plane->bombingPos = plane->node()->position2() + Vec2{-100, -30};
  run(0.36f);  // 36 units flown: still 64 away
  EXPECT_EQ(plane->remainBomb, 5);
  run(0.1f);
  EXPECT_LT(plane->remainBomb, 5);
}

TEST_F(AirRaidsTest, DroneStartsLieOnTheViewEdgesTwoInFiveOnTheSides) {
  const OriginalEdges e = OriginalViewEdges();
  int sides = 0;
  constexpr int kDraws = 500;
  for (int i = 0; i < kDraws; ++i) {
    const Vec2 p = DroneBombManager::GetRandomSpawnPos();
    // Exact comparison works because a side start takes the edge's own x; a point in a top corner
    // counts as a side.
    const bool side = p.x == e.left || p.x == e.right;
    if (side) {
      ++sides;
      EXPECT_GE(p.y, e.top - 30);
      EXPECT_LE(p.y, e.top);
    } else {
      EXPECT_EQ(p.y, e.top);
      EXPECT_GE(p.x, e.left);
      EXPECT_LE(p.x, e.right);
    }
  }
  // With 500 draws the share strays by about 0.022 (one standard deviation), so 0.07 leaves a
  // little over three of them.
  EXPECT_NEAR(sides / static_cast<float>(kDraws), 0.4f, 0.07f);
}

TEST_F(AirRaidsTest, ATapSendsTenDronesFromTheEdgesThatConvergeOnThePoint) {
  run(1.6f);
  manager<DroneBombManager>();
  const OriginalEdges e = OriginalViewEdges();
  const Vec2 target{6, -18};
  tapWorld(target);
  std::set<DroneBomb*> flying;
  std::map<DroneBomb*, Vec2> at;
  int launched = 0, fromEdges = 0, onTarget = 0;
  // Scans before it steps, so that drones launched during the tap are seen close to their starting
  // edge.
  for (int i = 0; i < 600; ++i) {
    std::set<DroneBomb*> now;
    for (DroneBomb* d : live<DroneBomb>()) {
      now.insert(d);
      if (!flying.count(d)) {  // a new flight
        ++launched;
        const Vec2 p = d->node()->position2();
        fromEdges += std::abs(p.x - e.left) < 1.5f || std::abs(p.x - e.right) < 1.5f || std::abs(p.y - e.top) < 1.5f;
      }
      // The last place seen in flight; a drone's node is not read for its position once it has
      // left the live set.
      at[d] = d->node()->position2();
    }
    // A drone that was flying and is now gone has ended its flight: it counts only if it exploded
    // within the scatter of the target, plus some room for its last step.
    for (DroneBomb* d : flying)
      if (!now.count(d)) onTarget += d->isExplode && Vec2::distance(at[d], target) < DroneBomb::TARGET_SCATTER + 0.6f;
    flying = now;
    frame();
  }
  EXPECT_TRUE(live<DroneBomb>().empty());
  EXPECT_EQ(launched, 10);
  EXPECT_EQ(fromEdges, 10);
  EXPECT_EQ(onTarget, 10);
}
