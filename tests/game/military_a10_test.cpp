// The A-10 strafing run from its templates, in the frame loop: where the jet enters, when
// its cannon fires and what the rounds do, the climb-away and its exit, and the drags that
// call a jet or not.
#include <cmath>

#include "engine/input/Input.h"
#include "game/core/GroundLayer.h"
#include "game/skills/military/A10Warthog.h"
#include "game/skills/military/A10WarthogBullet.h"
#include "game/skills/military/A10WarthogManager.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

struct A10Test : MilitaryFixture {
  void SetUp() override {
    MilitaryFixture::SetUp();
    camera();
    frame();
  }
  A10Warthog* jet() {
    Node* n = spawn(PrefabsSkillName::a10Warthog, {0, 0});
    return n ? n->getComponent<A10Warthog>() : nullptr;
  }
  // Distance of p from the line through a and b.
  static float offLine(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = (b - a).normalized();
    const Vec2 r = p - a;
    return std::abs(r.x * d.y - r.y * d.x);
  }
};

}  // namespace

TEST_F(A10Test, TheJetEntersAtTheEdgeOnTheLinesExtensionBehindA) {
  const float left = -35.56f, right = 35.56f, top = 20;
  struct Case {
    const char* what;
    Vec2 a, b;
    Vec2 entry;  // expected, within the random shift of A
  };
  const Case cases[] = {
      {"diving right: the top edge", {-10, 10}, {10, 0}, {-30, 20}},
      {"diving left: the top edge", {10, 10}, {-10, 0}, {30, 20}},
      {"level right: the left edge", {-10, 5}, {10, 5}, {left, 5}},
      {"climbing left: the right edge", {10, 0}, {-10, 5}, {right, -6.39f}},
      // The top-edge point lies far beyond the left edge: the side-edge point instead.
      {"shallow dive right", {-10, 0}, {10, -1}, {left, 1.28f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    A10Warthog* j = jet();
    Vec2 a = c.a;
    const Vec2 entry = j->GetSpawnPosAtEdgeOfScreen(a, c.b);
    EXPECT_NEAR(entry.x, c.entry.x, 1.5f);
    EXPECT_NEAR(entry.y, c.entry.y, 1.5f);
    EXPECT_LE(Vec2::distance(a, c.a), 0.2f * std::sqrt(2.0f) * 2 + 1e-3f);  // shifted once or twice
    EXPECT_LT(offLine(entry, c.a, c.b), 1.0f);  // on the line, but for the random shift of A
    EXPECT_TRUE(entry.x >= left - 1 - 1e-3f && entry.x <= right + 1 + 1e-3f);
    PoolManager::Despawn(j->node(), true);
  }
  // A vertical dive has no side-edge point; the shift of A makes one.
  A10Warthog* j = jet();
  Vec2 a{0, 10};
  const Vec2 entry = j->GetSpawnPosAtEdgeOfScreen(a, {0, -10});
  EXPECT_TRUE(std::isfinite(entry.x) && std::isfinite(entry.y));
}

TEST_F(A10Test, TheRunFiresEverySecondShotFromAbout0Point4SecondsAndClimbsAwayAtTheEnd) {
  A10Warthog* j = jet();
  Node* n = j->node();
  const Vec2 a{-10, 0}, b{20, 0};  // level, heading right, above the lowest run height
  j->StartAttack(a, b);
  EXPECT_NEAR(n->position2().x, -35.56f, 0.5f);
  EXPECT_FLOAT_EQ(n->localScale().y, 1);
  run(0.3f);
  EXPECT_EQ(j->bulletsFired, 0);  // the first shot comes 0.335-0.535 s after the start
  run(0.3f);
  EXPECT_GE(j->bulletsFired, 1);
  const int early = j->bulletsFired;
  run(1.0f);  // a shot every 0.035 s at most: one frame in two at 0.02 s; a real round every second
  EXPECT_NEAR(j->bulletsFired - early, 12, 2);
  EXPECT_FALSE(j->runningAway);
  // At 30 units per second, B is 55 units from the left edge: about 1.85 s.
  run(0.3f);
  EXPECT_TRUE(j->runningAway);
  EXPECT_NEAR(n->position2().x, b.x, 1.5f);
  EXPECT_FLOAT_EQ(j->runAwayAngle, 32);
  run(1.5f);  // turning toward 32 degrees over 2.3 s, speeding up
  EXPECT_GT(n->rotation(), 10);
  EXPECT_LE(n->rotation(), 32 + 1e-3f);
  EXPECT_GT(n->position2().y, b.y + 3);
  for (int i = 0; i < 400 && n->activeSelf(); ++i) frame();
  EXPECT_FALSE(n->activeSelf());  // above the starting view's top edge: back in the pool
}

TEST_F(A10Test, ALeftwardRunIsMirroredAndARunNearTheGroundClimbsAwayThere) {
  A10Warthog* j = jet();
  Node* n = j->node();
  const float floorY = GroundLayer::GetGroundYPos() + A10Warthog::MIN_ALTITUDE;
  j->StartAttack({20, 15}, {-20, -25});  // diving left into the ground
  EXPECT_FLOAT_EQ(n->localScale().y, -1);
  for (int i = 0; i < 300 && !j->runningAway; ++i) frame();
  ASSERT_TRUE(j->runningAway);
  EXPECT_NEAR(n->position2().y, floorY, 1);
  EXPECT_FLOAT_EQ(j->runAwayAngle, 148);
  // Turning the short way from -135 toward 148 (-212): the angle falls.
  const float before = n->rotation();
  run(0.5f);
  EXPECT_LT(n->rotation(), before - 1);
}

TEST_F(A10Test, ARoundPassesThroughOneOrTwoObjectsAndStopsInTheNext) {
  std::vector<Node*> row;
  for (int i = 0; i < 4; ++i) row.push_back(object("o" + std::to_string(i), {5.0f + 3 * i, 0}));
  Node* n = spawn(PrefabsSkillName::a10WarthogBullet, {0, 0});
  auto* round = n->getComponent<A10WarthogBullet>();
  round->SetStart({0, 0}, {1, 0}, 5);  // the multiplier is ignored
  EXPECT_NEAR(round->rb2->velocity().length(), 200, 0.5f);
  const int passes = round->remainHit;
  ASSERT_TRUE(passes == 2 || passes == 3);
  run(0.2f);
  EXPECT_FALSE(n->activeSelf());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    if (i < passes) {
      EXPECT_FLOAT_EQ(base(row[i])->health(), 1000 - 40);
      EXPECT_LT(velocity(row[i]).y, 0);  // pushed along the right axis (the flight turned clockwise)
    } else {
      EXPECT_FLOAT_EQ(base(row[i])->health(), 1000);
    }
  }
}

TEST_F(A10Test, OnlyADragOfFiftyPixelsOrMoreInsideThePictureCallsAJet) {
  auto* manager = scene.createNode("A10WarthogManager")->addComponent<A10WarthogManager>();
  manager->skillType = SkillManagerCore::SkillType::drag;
  frame();
  struct Case {
    Vec2 from, to;
    size_t jets;
  };
  for (Case c : {Case{{300, 400}, {340, 400}, 0}, Case{{300, 400}, {300, 460}, 1}, Case{{300, 400}, {1400, 400}, 0}}) {
    SCOPED_TRACE(c.to.x);
    const size_t before = live("a10Warthog").size();
    drag(c.from, c.to);
    EXPECT_EQ(live("a10Warthog").size(), before + c.jets);
  }
}
