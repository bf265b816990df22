// Rocket artillery from its templates: the truck's entry side, the ballistic aim that
// brings a rocket through the target, the salvo's count, rhythm and spread, the
// rocket's arming delay and self-destruct, and the truck's way out.
#include <cmath>
#include <map>
#include <vector>

#include "game/core/GroundLayer.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/RocketArtilleryTruck.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

struct ArtilleryTest : RaidFixture {
  RocketArtilleryTruck* truck(Vec2 target) {
    auto* t = spawn<RocketArtilleryTruck>(PrefabsSkillName::ArtilleryTruck);
    t->SpawnTruck(target);
    return t;
  }
  RocketArtilleryMissile* rocket(Vec2 at) {
    auto* r = spawn<RocketArtilleryMissile>(PrefabsSkillName::ArtilleryRocket);
    r->node()->setPosition(Vec3(at, 0));
    return r;
  }
};

}  // namespace

TEST_F(ArtilleryTest, TheTruckComesFromTheEdgeOppositeTheTargetAndAimsARocketThroughIt) {
  const float left = CameraManager::instance->GetLeftPosButOriginalSize().x;
  const float right = CameraManager::instance->GetRightPosButOriginalSize().x;
  struct Case {
    Vec2 target;
    bool fromLeft;
  };
  for (const Case& c : {Case{{12, -22}, true}, Case{{-12, -18}, false}, Case{{0, -20}, false}}) {
    SCOPED_TRACE(c.target.x);
    RocketArtilleryTruck* t = truck(c.target);
    EXPECT_EQ(t->facingLeft(), !c.fromLeft);
    EXPECT_FLOAT_EQ(t->spawnPos.x, c.fromLeft ? left - 10 : right + 10);
    EXPECT_FLOAT_EQ(t->node()->position2().y, GroundLayer::GetGroundYPos());

    // A rocket launched from the muzzle with the truck's solution passes through the target.
    const Vec2 muzzle = t->rocketSpawn->position2();
    RocketArtilleryMissile* r = rocket(muzzle);
    r->LaunchThis(t->ThrowProjectile(c.target));
    float closest = 1e9f;
    for (int i = 0; i < 300 && !r->isExplode; ++i) {
      frame();
      closest = std::min(closest, Vec2::distance(r->node()->position2(), c.target));
    }
    EXPECT_LT(closest, 0.3f);
    PoolManager::Despawn(t->node(), true);
  }
}

TEST_F(ArtilleryTest, ASalvoIsSixRocketsAQuarterSecondApartWithinTheSpreadAndTheTruckLeaves) {
  const Vec2 target{14, -20};
  RocketArtilleryTruck* t = truck(target);
  std::map<RocketArtilleryMissile*, float> launchedAt;
  std::map<RocketArtilleryMissile*, Vec2> launchVelocity;
  Vec2 aim;
  for (int i = 0; i < 1500 && t->rocketsFired < 6; ++i) {
    if (t->phase == RocketArtilleryTruck::Phase::entering) aim = t->ThrowProjectile(target);
    frame();
    for (RocketArtilleryMissile* r : live<RocketArtilleryMissile>())
      if (!launchedAt.count(r)) {
        launchedAt[r] = engine::time().now();
        launchVelocity[r] = velocity(r->node());
      }
  }
  ASSERT_EQ(launchedAt.size(), 6u);
  std::vector<float> times;
  for (auto& [r, at] : launchedAt) times.push_back(at);
  std::sort(times.begin(), times.end());
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.25f, 0.021f);
  for (auto& [r, v] : launchVelocity) {
    // The salvo's spread (x: 4 % then 1/7 of 40 %; y: 8 % then 1/7 of 80 %) and one step of gravity.
    EXPECT_LE(std::abs(v.x - aim.x), std::abs(aim.x) * 0.1f + 0.05f);
    EXPECT_LE(std::abs(v.y - aim.y), std::abs(aim.y) * 0.21f + 0.3f);
  }

  // 4 s later it drives back, fades and returns to the pool.
  run(3.5f);
  EXPECT_EQ(t->phase, RocketArtilleryTruck::Phase::waiting);
  for (int i = 0; i < 1500 && t->node()->activeSelf(); ++i) frame();
  EXPECT_FALSE(t->node()->activeSelf());
  EXPECT_NEAR(t->node()->position2().x, t->spawnPos.x, 0.01f);
}

TEST_F(ArtilleryTest, ARocketIsSafeForItsFirstSecondAndBlowsUpByItselfAfterTen) {
  // Straight into a wall half a unit away: it touches at once and stays whole.
  Node* wall = floor(-5);  // a static box under the rocket
  RocketArtilleryMissile* early = rocket({0, -4.8f});
  early->LaunchThis({0, -2});
  run(0.85f);
  EXPECT_FALSE(early->isExplode);
  EXPECT_TRUE(early->node()->activeSelf());
  wall->setActive(false);

  RocketArtilleryMissile* lone = rocket({50, 400});
  lone->LaunchThis({0, 0});
  run(9.85f);
  EXPECT_FALSE(lone->isExplode);
  run(0.6f);
  EXPECT_TRUE(lone->isExplode);
  // Frozen and hidden where it burst until its trail has faded, then back in the pool.
  EXPECT_TRUE(lone->node()->activeSelf());
  EXPECT_FALSE(lone->rb2->isDynamic());
  run(RocketArtilleryMissile::trailLifeTime + 0.05f);
  EXPECT_FALSE(lone->node()->activeSelf());
}
