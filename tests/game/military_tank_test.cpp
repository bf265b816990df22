// The tank from its templates, in the frame loop: the limit of ten, the edge it enters
// from, the turret's limits, the five cannon shots with their hits and ricochets, the exit
// and fade, and the ricochet shell's single ray.
#include <cmath>

#include "game/skills/military/Tank.h"
#include "game/skills/military/TankBulletRefeclect.h"
#include "game/skills/military/TankManager.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

struct TankTest : MilitaryFixture {
  Restore<int> tanks{TankManager::numberOfTank, 0};
  Restore<float> reflect{Tank::lastTimeReflectInAllTank, -1e9f};
  void SetUp() override {
    MilitaryFixture::SetUp();
    camera();
    frame();
  }
  Tank* tank(Vec2 attackAt) {
    Node* n = spawn(PrefabsSkillName::Tank, {0, 0});
    auto* t = n ? n->getComponent<Tank>() : nullptr;
    if (t) t->SpawnTank(attackAt);
    return t;
  }
};

}  // namespace

TEST_F(TankTest, AtMostTenTanksAreOutAndSwitchingTheSkillOffForgetsTheCount) {
  Node* managerNode = scene.createNode("TankManager");
  auto* manager = managerNode->addComponent<TankManager>();
  frame();
  for (int i = 0; i < 11; ++i) manager->CallATank();
  EXPECT_EQ(live("Tank").size(), 10u);
  EXPECT_EQ(TankManager::numberOfTank, 10);
  managerNode->setActive(false);
  EXPECT_EQ(TankManager::numberOfTank, 0);
  managerNode->setActive(true);
  manager->CallATank();
  EXPECT_EQ(live("Tank").size(), 11u);
}

TEST_F(TankTest, ATankEntersFromTheEdgeOnTheTargetsSideAndAimsWithinItsLimits) {
  // The view's edges are x = -35.56 and 35.56 about the camera at x = 0.
  Tank* left = tank({-1, 0});
  EXPECT_TRUE(left->facingRight);
  EXPECT_NEAR(left->node()->position2().x, -45.56f, 1e-2);
  EXPECT_FLOAT_EQ(left->node()->localScale().x, 1);
  Tank* right = tank({0, 0});  // at the centre: from the right
  EXPECT_FALSE(right->facingRight);
  EXPECT_NEAR(right->node()->position2().x, 45.56f, 1e-2);
  EXPECT_FLOAT_EQ(right->node()->localScale().x, -1);

  const Vec2 l = left->towerAxis->position2(), r = right->towerAxis->position2();
  struct Case {
    Tank* t;
    Vec2 target;
    float a;
  };
  const Case cases[] = {
      {left, l + Vec2{10, 0}, 0},      {left, l + Vec2{10, 5}, 26.565f},
      {left, l + Vec2{1, 10}, 50},     {left, l + Vec2{-1, 10}, 50},  // never above 50
      {right, r + Vec2{-10, 0}, 360},  {right, r + Vec2{-10, 5}, 333.435f},
      {right, r + Vec2{-1, 10}, 315},  // 95.7 + 180 lies in 100 .. 315
      {right, r + Vec2{-10, -5}, 206.565f + 180 - 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_NEAR(std::remainder(c.t->AimAngle(c.target) - c.a, 360.0f), 0, 0.01f);
  }
}

TEST_F(TankTest, ATankFiresFiveShotsThatHitAndRicochetThenDrivesOutAndFades) {
  Node* target = wall(-10, 2, "building1");
  TankManager::numberOfTank = 1;
  Tank* t = tank({-10, 2});
  Node* n = t->node();
  for (int i = 0; i < 600 && t->state == Tank::State::entering; ++i) frame();
  ASSERT_EQ(t->state, Tank::State::aiming);
  EXPECT_NEAR(n->position2().x, -32.56f, 3.01f);  // the stop point, within its random shift
  run(1.1f);
  EXPECT_EQ(t->state, Tank::State::firing);
  EXPECT_EQ(t->cannonShots, 1);
  EXPECT_LT(base(target)->health(), 1000 - Tank::directionHitDame - Tank::aroundHitDame.x + 1);
  run(2.75f * 4);
  EXPECT_EQ(t->cannonShots, 5);
  run(2.75f);
  EXPECT_EQ(t->cannonShots, 5);
  EXPECT_EQ(t->ricochets, 5);  // one per hit, 0.04 s after it: the shots are 2.75 s apart
  EXPECT_EQ(t->state, Tank::State::leaving);
  for (int i = 0; i < 600 && t->state == Tank::State::leaving; ++i) frame();
  EXPECT_EQ(t->state, Tank::State::fading);
  EXPECT_EQ(TankManager::numberOfTank, 0);  // at once, as the fade starts
  EXPECT_TRUE(n->activeSelf());
  run(0.6f);
  EXPECT_FALSE(n->activeSelf());
}

TEST_F(TankTest, ARicochetShellDamagesWhatItsOneRayFindsWithin70Units) {
  struct Case {
    float wallAt;
    bool damaged;
  };
  // The ray leaves from where the shell is one or two steps after launch (13 or 26 units).
  for (Case c : {Case{40, true}, Case{110, false}}) {
    SCOPED_TRACE(c.wallAt);
    Node* w = wall(c.wallAt, 1);
    Node* n = spawn(PrefabsSkillName::TankBulletRefeclect, {0, 0});
    n->getComponent<TankBulletRefeclect>()->SetStart({0, 0}, {1, 0}, 2);
    EXPECT_NEAR(velocity(n).length(), 650, 1);  // the multiplier is ignored
    run(0.1f);
    EXPECT_EQ(base(w)->health() < 1000, c.damaged);
    if (c.damaged) EXPECT_NEAR(base(w)->health(), 1000 - 2 * 60, 1e-3);  // the ray's hit, then the splash
    run(0.7f);
    EXPECT_FALSE(n->activeSelf());  // 0.7 s and gone; its contacts do nothing
    w->setActive(false);
  }
}
