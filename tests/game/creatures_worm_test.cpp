// The worm from its template in the frame loop: its timeline of about fifteen seconds
// with twelve pound legs, the 0.5 s rate of the skill, the head's bite (500 damage,
// bombs back to their pool) and its end on a map load.
#include "engine/resources/Template.h"
#include "game/core/GameManager.h"
#include "game/skills/creatures/CreateWormBody.h"
#include "game/skills/creatures/HeadOfWormEating.h"
#include "game/skills/creatures/Worm.h"
#include "game/skills/creatures/WormManager.h"
#include "game/skills/creatures/WormScenarioState.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

// Calls worms up through their manager, steps frames and compares phases, positions and damage
// with fixed numbers. SetUp makes the pools, then the manager, and lets one frame pass before a
// test calls a worm. Tests reach a worm through the manager's wormActive list, so worm() gives
// null for an index past its end or for an empty entry; head() goes on from there to the body on
// the same node.
struct WormTest : ExplosivesFixture {
  PoolManager* pm = nullptr;
  WormManager* manager = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
    manager = scene.createNode("WormManager")->addComponent<WormManager>();
    frame();
  }
  Worm* worm(size_t i = 0) {
    if (i >= manager->wormActive.size() || !manager->wormActive[i]) return nullptr;
    return manager->wormActive[i]->getComponent<Worm>();
  }
  Node* head(Worm* w) { return w->node()->getComponent<CreateWormBody>()->head.get(); }
};

}  // namespace

TEST_F(WormTest, ItRisesSwaysLungesPoundsTwelveLegsAndDivesBackInAboutFifteenSeconds) {
  manager->CallWormAt({4, -20});
  Worm* w = worm();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->node()->position2().y, Worm::START_Y);
  std::map<std::string, float> began;
  float t = 0, gone = -1;
  float lowestPrey = 1e9f, highestPrey = -1e9f;
  Ref<Node> root(w->node());
  for (; t < 20; t += Time::kFixedStep) {
    frame();
    // The Ref shows the node's end, and the loop must leave here because w is a plain pointer that
    // is read just below.
    if (!root || root->destroying()) {
      gone = t;
      break;
    }
    // Only the first frame of a phase is noted, so differences between entries are phase lengths.
    if (!began.count(w->phase)) began[w->phase] = t;
    if (w->phase == "pound") {
      lowestPrey = std::min(lowestPrey, w->prey->position2().y);
      highestPrey = std::max(highestPrey, w->prey->position2().y);
    }
  }
  ASSERT_TRUE(began.count("sway") && began.count("lunge") && began.count("pound") && began.count("retreat"));
  EXPECT_NEAR(began["sway"], 3, 0.05f);
  const float sway = began["lunge"] - began["sway"];
  // The sway may last either of two lengths. With 3.2 s the whole run is 3 + 3.2 + 2 + 6 + 0.85 =
  // 15.05 s, with 4 s it is 15.85 s, both inside the loop's 20 s.
  EXPECT_TRUE(std::fabs(sway - 3.2f) < 0.1f || std::fabs(sway - 4.0f) < 0.1f) << sway;
  EXPECT_NEAR(began["pound"] - began["lunge"], 2, 0.1f);
  EXPECT_NEAR(began["retreat"] - began["pound"], 12 * 0.5f, 0.1f);
  EXPECT_NEAR(gone - began["retreat"], 0.85f, 0.1f);
  // The pounds: from 40 above the attack point down 70, at the side it came from.
  EXPECT_NEAR(highestPrey, -20 + 40, 0.1f);
  // The attack point is y = -20, so the prey moves between 20 and -50.
  EXPECT_NEAR(lowestPrey, -20 + 40 - 70, 0.1f);
  frame();
  EXPECT_TRUE(manager->wormActive.empty());
  EXPECT_TRUE(WormStateDump()["worms"].empty());
}

TEST_F(WormTest, TwoTapsWithinHalfASecondMakeOneWorm) {
  manager->CallWormAt({0, -20});
  run(0.4f);
  manager->CallWormAt({10, -20});
  EXPECT_EQ(manager->wormActive.size(), 1u);
  run(0.12f);
  // This call comes 0.52 s after the first but 0.12 s after the refused one, so a refused call
  // must not restart the wait.
  manager->CallWormAt({10, -20});
  EXPECT_EQ(manager->wormActive.size(), 2u);
  nlohmann::json dump = WormStateDump();
  ASSERT_EQ(dump["worms"].size(), 2u);
  EXPECT_EQ(dump["worms"][0]["phase"], "rise");
  EXPECT_EQ(dump["worms"][0]["segments"], worm()->node()->getComponent<CreateWormBody>()->SegmentsCount);
  EXPECT_GE(dump["worms"][0]["segments"].get<int>(), 2);
}

TEST_F(WormTest, TheHeadBitesFor500AndSendsBombsBackToTheirPoolUnexploded) {
  manager->CallWormAt({0, -20});
  Worm* w = worm();
  ASSERT_NE(w, nullptr);
  frame();
  Node* h = head(w);
  ASSERT_NE(h, nullptr);
  const Vec2 at = h->position2() + Vec2{0, 1.5f};
  Node* wall = object("wall", at, "building1", 1200);
  Node* bomb = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::ClusterMiniBombs));
  ASSERT_NE(bomb, nullptr);
  bomb->setParent(pm->skillObjHolder());
  bomb->setPosition(Vec3(at + Vec2{0.5f, 0}, 0));
  bomb->setActive(true);
  frame();
  frame();
  // 1200 - 500 = 700: two frames in reach cost one bite, where a second would leave 200.
  EXPECT_FLOAT_EQ(base(wall)->health(), 700);
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FALSE(bomb->getComponent<BombBase>()->isExplode);
  EXPECT_EQ(h->getComponent<HeadOfWormEating>()->hits, 1);
}

TEST_F(WormTest, AMapLoadDestroysEveryWormAtOnce) {
  GameManager* gm = scene.createNode("GameManager")->addComponent<GameManager>();
  frame();
  manager->CallWormAt({0, -20});
  run(0.6f);
  manager->CallWormAt({20, -20});
  run(1);
  ASSERT_EQ(manager->wormActive.size(), 2u);
  Ref<Node> a(manager->wormActive[0].get()), b(manager->wormActive[1].get());
  // Both worms are under two seconds old, still in their three-second rise, so only the map load
  // can have ended them.
  gm->LoadMap(5);
  frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(manager->wormActive.empty());
}
