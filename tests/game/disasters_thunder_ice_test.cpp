// Thunder: one tap in seven gives two bolts, one thunder per 0.3 s, the target search
// (something within 50, else the ground within 70, else (0, 0)) and the 3-unit strike.
// Ice: a column under the tapped x rises in 0.12 s, shoves what stands on it, stands
// 2-3 s and shatters; one per 0.1 s; none without ground below.
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/Body.h"
#include "game/core/GroundLayer.h"
#include "game/skills/disasters/IceColumn.h"
#include "game/skills/disasters/IceManager.h"
#include "game/skills/disasters/ThunderManager.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

// Checks the thunder and ice skills by calling their managers directly and reading back the
// returned nodes, health, velocities and pooled objects. The skill helper puts a manager on a node
// of its own, floor and object supply what it can hit, and run and frame move time on. The time of
// the last thunder is static and outlives a test, so the fixture holds it in a guard, and
// readyForThunder clears the wait before a call that must succeed.
struct ThunderIceFixture : ExplosivesFixture {
  PoolManager* pm = nullptr;
  Restore<float> thunderTime{ThunderManager::lastTimeSpawnThunder};
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }
  // The component is added while the node is inactive, so the node turns active with the manager
  // already in place.
  template <class T>
  T* skill(const char* name) {
    Node* n = scene.createNode(name);
    n->setActive(false);
    T* m = n->addComponent<T>();
    n->setActive(true);
    return m;
  }
  // lowest() is the most negative float, so the time since the last thunder comes out huge
  // whenever the call is made. min() would be a tiny positive number and leave the wait running
  // early in a test.
  static void readyForThunder() { ThunderManager::lastTimeSpawnThunder = std::numeric_limits<float>::lowest(); }
};

}  // namespace

TEST_F(ThunderIceFixture, OneThunderInSevenHasTwoBoltsAndASecondWithinThreeTenthsOfASecondDoesNothing) {
  auto* thunder = skill<ThunderManager>("ThunderManager");
  floor(0);
  int doubles = 0;
  const int taps = 700;
  for (int i = 0; i < taps; ++i) {
    // No time passes between the taps of this loop, so without the reset the later ones would be
    // refused.
    readyForThunder();
    const size_t bolts = thunder->CallAThunderFrom({0, 20}).size();
    ASSERT_GE(bolts, 1u);
    ASSERT_LE(bolts, 2u);
    doubles += bolts == 2;
  }
  // 700 taps give 100 doubles on average with a standard deviation of about 9.3, so the accepted
  // 71 to 129 leaves chance a little over three deviations each way.
  EXPECT_GT(doubles, taps / 7 - 30);
  EXPECT_LT(doubles, taps / 7 + 30);

  readyForThunder();
  EXPECT_FALSE(thunder->CallAThunderFrom({0, 20}).empty());
  run(0.28f);
  EXPECT_TRUE(thunder->CallAThunderFrom({0, 20}).empty());
  // 0.28 + 0.04 = 0.32 s after the bolt that struck. The refused call in between must not restart
  // the wait, or this one would come just 0.04 s into it.
  run(0.04f);
  EXPECT_FALSE(thunder->CallAThunderFrom({0, 20}).empty());
}

TEST_F(ThunderIceFixture, TheBoltStrikesSomethingWithinFiftyElseTheGroundWithinSeventyElseTheOrigin) {
  auto* thunder = skill<ThunderManager>("ThunderManager");
  EXPECT_EQ(thunder->GetTarget({0, 40}), Vec2{});  // nothing anywhere
  floor(0);
  const Vec2 hit = thunder->GetTarget({0, 60});  // 60 above the ground: only the downward ray reaches it
  EXPECT_NEAR(hit.y, 0, 1e-3);
  EXPECT_LE(std::abs(hit.x), 60 * 0.2f / std::sqrt(1.04f) + 1e-3f);
  EXPECT_EQ(thunder->GetTarget({0, 75}), Vec2{});  // the ground is out of reach
  // Walls all round, 10 away: every random ray meets one.
  const Vec2 s0{200, 200};
  // Centres 10.5 out and 1 thick put the inner faces at 10, and a length of 22 closes the corners.
  for (Vec2 off : {Vec2{10.5f, 0}, Vec2{-10.5f, 0}, Vec2{0, 10.5f}, Vec2{0, -10.5f}}) {
    Node* w = scene.createNode("wall");
    w->setActive(false);
    w->setLayer(Layers::nameToLayer("building1"));
    w->setLocalPosition(s0 + off);
    w->addComponent<Body>()->setType(BodyType::Static);
    w->addComponent<BoxCollider>()->setSize(off.x != 0 ? Vec2{1, 22} : Vec2{22, 1});
    w->setActive(true);
  }
  for (int i = 0; i < 20; ++i) {
    // A square of half-width 10 is 10 away at the middle of a side and 14.14 at a corner. A ray
    // that missed would give the origin, about 283 away.
    const float d = Vec2::distance(thunder->GetTarget(s0), s0);
    EXPECT_GE(d, 10 - 1e-3f);
    EXPECT_LE(d, 10 * std::sqrt(2.0f) + 1e-3f);
  }
}

TEST_F(ThunderIceFixture, AStrikeDamagesAndThrowsEveryObjectWithinThreeUnitsHoweverMany) {
  auto* thunder = skill<ThunderManager>("ThunderManager");
  const Vec2 t{0, 50};
  std::vector<Node*> inside;
  for (int i = 0; i < 12; ++i) {
    // Twelve objects 30 degrees apart on a circle of 2.5, so a cap on the number of hits would
    // leave some of them unharmed.
    const float a = i * 30.0f * 3.14159265f / 180;
    inside.push_back(object("in" + std::to_string(i), t + Vec2{std::cos(a), std::sin(a)} * 2.5f));
  }
  Node* outside = object("out", t + Vec2{3.5f, 0});
  thunder->PhysicExplode(t);
  for (Node* n : inside) {
    EXPECT_GE(base(n)->health(), 1000 - 51);
    EXPECT_LE(base(n)->health(), 1000 - 40);
    // The throw points straight away from the strike: the object at angle 0 should get (force, 0),
    // the one at 90 degrees (0, force). No frame runs in between, so gravity has not changed the
    // speed yet.
    const Vec2 expected = (n->position2() - t).normalized() * ThunderManager::force;
    EXPECT_NEAR(velocity(n).x, expected.x, 0.05f);
    EXPECT_NEAR(velocity(n).y, expected.y, 0.05f);
  }
  EXPECT_EQ(base(outside)->health(), 1000);
  EXPECT_EQ(velocity(outside), Vec2{});
}

TEST_F(ThunderIceFixture, AnIceColumnRisesInATenthOfASecondShovesWhatStandsOnItAndShattersAfterTwoToThreeSeconds) {
  auto* ice = skill<IceManager>("IceManager");
  const float ground = GroundLayer::GetGroundYPos();
  floor(ground);
  Node* onTop = object("onTop", {0, ground + 0.5f});
  Node* column = ice->CallIceColumnAt(0);
  ASSERT_TRUE(column);
  EXPECT_EQ(ice->CallIceColumnAt(5), nullptr);  // within 0.1 s
  EXPECT_NEAR(column->position().y, ground, 1e-3);
  IceColumn* c = column->getComponent<IceColumn>();
  ASSERT_TRUE(c->current());
  Node* v = c->current()->node();
  EXPECT_GE(v->localScale().x, IceColumn::SCALE_MIN);
  EXPECT_LE(v->localScale().x, IceColumn::SCALE_MAX);
  EXPECT_LT(v->position().y, ground - 10);  // starts below the surface

  run(0.16f);
  EXPECT_NEAR(v->position().y, ground, 0.05f);
  EXPECT_STREQ(c->phase(), "standing");
  EXPECT_GT(onTop->position2().y, ground + 2);  // shoved up by the ice
  EXPECT_FALSE(activeNamed(pm->effectHolder(), "IceSpark").empty());

  // Counts from the call, so it starts with the time already run. The limit of 4 s ends the loop
  // for a column that stays, and the upper bound below then fails.
  float t = 0.16f;
  while (column->activeSelf() && t < 4) {
    frame();
    t += Time::kFixedStep;
  }
  EXPECT_GE(t, 0.12f + IceColumn::STAND_MIN);
  EXPECT_LE(t, 0.12f + IceColumn::STAND_MAX + 0.15f);
  EXPECT_FALSE(v->activeSelf());  // the variants go with the column
}

TEST_F(ThunderIceFixture, NoIceColumnRisesWhereThereIsNoGroundWithinTwentyFiveUnitsBelowTheSurface) {
  auto* ice = skill<IceManager>("IceManager");
  // 30 below the surface is past the 25 that the search reaches, though there is ground further
  // down.
  floor(GroundLayer::GetGroundYPos() - 30);
  EXPECT_EQ(ice->CallIceColumnAt(0), nullptr);
  EXPECT_TRUE(activeNamed(pm->skillObjHolder(), "IceColumn").empty());
}
