// The dragon: its call limits, flight plan, breath stretch and the ground fire.
#include "engine/physics/Collider.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/skills/creatures/ADragon.h"
#include "game/skills/creatures/DragonManager.h"
#include "game/skills/creatures/DragonScenarioState.h"
#include "blocks_test_support.h"

using namespace blocks_test;

namespace {

struct DragonFixture : BlockFixture {
  Restore<int> active{ADragon::dragonActive, 0};
  Restore<float> lastCall{DragonManager::lastTimeSpawnDragon, -3.4028235e38f};
  Restore<Vec2> right{MapManager::rightBorderPos, Vec2{60, 0}};
  DragonManager* skill = nullptr;

  void SetUp() override {
    BlockFixture::SetUp();
    skill = manager<DragonManager>("DragonManager");
    // A long strip of ground at y = -20.
    Node* g = scene.createNode("ground");
    g->setLayer(Layers::nameToLayer("ground"));
    g->setPosition(Vec2{0, -21});
    g->addComponent<Body>()->setType(BodyType::Static);
    g->addComponent<BoxCollider>()->setSize({600, 2});
    frame();
  }
  void TearDown() override {
    EngineFixture::TearDown();  // the dragons go before the guards above
  }
  // A call with the pointer at world point `at` (no camera: pixels are world units).
  Node* call(Vec2 at) {
    input.injectTouchBegin(0, at);
    frame();
    Node* d = skill->CallDragon();
    input.injectTouchEnd(0, at);
    return d;
  }
};

}  // namespace

TEST_F(DragonFixture, AtMostFiveFlyAndTapsWithinAFifthOfASecondCallOne) {
  ASSERT_NE(call({0, 0}), nullptr);
  EXPECT_EQ(call({0, 0}), nullptr);  // within 0.2 s
  for (int i = 0; i < 4; ++i) {
    seconds(0.22f);
    EXPECT_NE(call({0, 0}), nullptr) << i;
  }
  EXPECT_EQ(ADragon::dragonActive, 5);
  seconds(0.22f);
  EXPECT_EQ(call({0, 0}), nullptr);  // a sixth
  EXPECT_EQ(DragonStateDump()["dragons"].size(), 5u);
}

TEST_F(DragonFixture, ADragonBreathesOnTheStretchEndingTenPastTheTapThenFliesOffAndReturnsToThePool) {
  Node* n = call({20, 0});
  ASSERT_NE(n, nullptr);
  auto* dragon = n->getComponent<ADragon>();
  EXPECT_FLOAT_EQ(dragon->startFiring, 20 - 110);
  EXPECT_FLOAT_EQ(dragon->endFiring, 30);
  EXPECT_FLOAT_EQ(dragon->endBurnGround, 60);
  EXPECT_LE(n->position2().x, dragon->startFiring - 40);  // it flies in before breathing
  EXPECT_GE(n->position2().y, 18);
  const float y = n->position2().y;
  float firstFire = 1e9f, lastFire = -1e9f, prevX = n->position2().x;
  bool groundBurned = false;
  for (int i = 0; i < 600 && n->activeSelf(); ++i) {
    frame(0.02f);
    if (!n->activeSelf()) break;
    const float x = n->position2().x;
    EXPECT_NEAR(x - prevX, ADragon::moveSpeed * 0.02f, 0.01f);
    EXPECT_FLOAT_EQ(n->position2().y, y);
    prevX = x;
    if (dragon->isFiring) {
      firstFire = std::min(firstFire, x);
      lastFire = std::max(lastFire, x);
      EXPECT_EQ(dragon->skeleton->current(), "fly_fire");
    }
    groundBurned |= dragon->isBurningGround;
  }
  EXPECT_NEAR(firstFire, -90, 0.6f);
  EXPECT_NEAR(lastFire, 30, 0.6f);
  EXPECT_TRUE(groundBurned);
  EXPECT_FALSE(n->activeSelf());  // past the border + 15: back in the pool
  EXPECT_EQ(ADragon::dragonActive, 0);
}

TEST_F(DragonFixture, GroundFireHitsComeFourTimesASecondAndOnlyEveryOtherNearObjectTakesDamage) {
  Node* n = call({0, 0});
  auto* dragon = n->getComponent<ADragon>();
  n->setActive(false);  // hold it still: only the ground-fire step runs below
  std::vector<ProbeBlock*> walls;
  // Static: thrown blocks would take contact damage too.
  auto wall = [&](const std::string& name, float x) {
    return block(name, {x, -19.5f}, NodeID::BrickWall, 3, nullptr, false, BodyType::Static);
  };
  for (int i = 0; i < 4; ++i) walls.push_back(wall("w" + std::to_string(i), 0.5f * i));
  ProbeBlock* far = wall("far", 5.5f);
  frame();
  // One hit: every other object of the query (0th, 2nd) within 3 units takes damage.
  const int before = ADragon::groundFireHits;
  dragon->BurningPhysic({0, -19.5f});
  for (int i = 0; i < 4; ++i) {
    if (i % 2) EXPECT_EQ(walls[i]->health(), walls[i]->maxHealth) << i;
    else EXPECT_LE(walls[i]->health(), walls[i]->maxHealth - 30) << i;
  }
  EXPECT_EQ(far->health(), far->maxHealth);  // 5.5 away: ignited and thrown only
  // Then at most four hits a second, however often it is asked.
  for (int i = 0; i < 100; ++i) {  // 2 s
    dragon->BurningPhysic({0, -19.5f});
    frame(0.02f);
  }
  EXPECT_GE(ADragon::groundFireHits - before, 8);
  EXPECT_LE(ADragon::groundFireHits - before, 9);
}
