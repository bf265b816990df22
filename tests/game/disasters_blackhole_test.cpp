// Black holes from their template in the frame loop: the pull range, swallowing (bombs
// back to their pool), the eating-effect rate, and the collapse that throws a few
// victims back out.
#include "game/skills/disasters/BlackHole.h"
#include "game/skills/disasters/BlackHoleScenarioState.h"
#include "game/skills/disasters/BlackHoleSuck.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

// Opens a black hole at a chosen point, puts objects round it and steps frames until they are
// pulled, swallowed or thrown back out. The hole and its effects come from pools, so tests follow
// them by active flags and by the pools' in-use counts. The hole's counters are still read after
// the collapse has switched its node off.
struct BlackHoleTest : ExplosivesFixture {
  PoolManager* pm = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }
  BlackHole* open(Vec2 at) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::BlackHole));
    // EXPECT and a returned null, because ASSERT can't be used in a function that returns a value;
    // callers assert on the result.
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->setParent(pm->skillObjHolder());
    n->setActive(true);
    n->setPosition(Vec3(at, 0));
    return n->getComponent<BlackHole>();
  }
  int inUse(const Template* t) {
    PoolManager::Pool* p = PoolManager::FindPool(t);
    // A template that has no pool counts as none in use.
    return p ? p->InUseCount() : 0;
  }
};

}  // namespace

TEST_F(BlackHoleTest, ItPullsWhatIsInRangeSwallowsItAtTheCoreAndLeavesFarObjectsAlone) {
  BlackHole* hole = open({0, 0});
  ASSERT_NE(hole, nullptr);
  Node* near = object("near", {12, 0}, "building1");
  Node* shard = object("shard", {-8, 3}, "shards1");
  Node* far = object("far", {30, 0}, "building1");
  Node* ground = object("scenery", {0, -12}, "ground");  // not pulled: not an effector layer
  frame();
  frame();
  // The hole is at x = 0, so a pull shows as negative x speed from the right and positive from the
  // left.
  EXPECT_LT(velocity(near).x, -1.0f);
  EXPECT_GT(velocity(shard).x, 1.0f);
  EXPECT_EQ(velocity(far).length(), 0.0f);
  EXPECT_EQ(velocity(ground).length(), 0.0f);
  run(3);
  EXPECT_FALSE(near->activeSelf());
  EXPECT_FALSE(shard->activeSelf());
  EXPECT_TRUE(far->activeSelf());
  EXPECT_EQ(hole->blackHoleSuck->swallowed, 2);
  nlohmann::json dump = BlackHoleStateDump();
  ASSERT_EQ(dump["holes"].size(), 1u);
  EXPECT_EQ(dump["holes"][0]["swallowed"], 2);
}

TEST_F(BlackHoleTest, ABombInTheCoreGoesBackToItsPoolWithoutExploding) {
  BlackHole* hole = open({0, 0});
  ASSERT_NE(hole, nullptr);
  Node* bomb = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::ClusterMiniBombs));
  ASSERT_NE(bomb, nullptr);
  bomb->setParent(pm->skillObjHolder());
  bomb->setPosition(Vec3(0, 0.5f, 0));
  bomb->setActive(true);
  frame();
  frame();
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FALSE(bomb->getComponent<BombBase>()->isExplode);
  EXPECT_EQ(PoolManager::FindPool(pm->GetSkillPrefabs(PrefabsSkillName::ClusterMiniBombs))->IdleCount(), 1);
  // A bomb is neither counted as swallowed nor held back, so the collapse can't throw it out
  // again.
  EXPECT_EQ(hole->blackHoleSuck->swallowed, 0);
  EXPECT_TRUE(hole->blackHoleSuck->holdBackAfewItem.empty());
}

TEST_F(BlackHoleTest, AfterTenSecondsItCollapsesAndThrowsAboutTwoInSevenVictimsBackOut) {
  BlackHole* hole = open({0, 0});
  ASSERT_NE(hole, nullptr);
  std::vector<Node*> victims;
  // The row runs from x = -0.7 to 0.65 at y = 0.2, close enough to the core for two frames to
  // swallow all 28.
  for (int i = 0; i < 28; ++i) victims.push_back(object("v" + std::to_string(i), {-0.7f + 0.05f * i, 0.2f}));
  frame();
  frame();
  BlackHoleSuck* core = hole->blackHoleSuck.get();
  EXPECT_EQ(core->swallowed, 28);
  // How many are held back is not fixed, so the number is kept here and compared with those that
  // return.
  const size_t kept = core->holdBackAfewItem.size();
  EXPECT_GE(kept, 3u);  // 8 expected
  EXPECT_LE(kept, 14u);
  // All at once: one eating effect, not one per victim.
  EXPECT_EQ(inUse(pm->GetSkillPrefabs(PrefabsSkillName::BlackHoleSuck)), 1);

  // The two frames above already count toward the ten seconds. Stopping 0.06 s short leaves the
  // hole open, and the three frames after the checks take it past its end.
  run(10 - 0.06f);
  ASSERT_TRUE(hole->node()->activeSelf());
  EXPECT_GT(hole->remainMainTime, 0);
  frame();
  frame();
  frame();
  EXPECT_FALSE(hole->node()->activeSelf());
  EXPECT_TRUE(hole->isExploded);
  EXPECT_EQ(inUse(pm->GetSkillPrefabs(PrefabsSkillName::BlackHoleExplodeEffect)), 1);
  size_t back = 0;
  for (Node* v : victims) {
    if (!v->activeSelf()) continue;
    ++back;
    // Victims come out within 5 units of the centre at up to 50 units a second, so 0.06 s of
    // flight adds 3: at most 8, plus 0.1 of slack.
    EXPECT_LE(std::fabs(v->position2().x), 5 + 50 * 0.06f + 0.1f);
    EXPECT_LE(std::fabs(v->position2().y), 5 + 50 * 0.06f + 0.1f);
    EXPECT_LE(velocity(v).length(), 50 + 0.5f);
  }
  // Those not held back stay inactive, so the active ones must match the held-back count exactly.
  EXPECT_EQ(back, kept);
  EXPECT_TRUE(BlackHoleStateDump()["holes"].empty());
}
