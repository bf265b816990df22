// Vines: planting a nut, the spread from block to block and the crushing of overgrown
// blocks.
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/map/DataNature.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/NutOfVinesManager.h"
#include "game/skills/creatures/VinesScenarioState.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/SteelNode.h"
#include "blocks_test_support.h"

using namespace blocks_test;

namespace {

// A block whose health is set before its creation step reads it.
struct ToughBlock : ProbeBlock {
  static inline float nextHealth = 100;
  void onCreate() override {
    maxHealth = nextHealth;
    ProbeBlock::onCreate();
  }
};

struct VinesFixture : BlockFixture {
  VinesSpearManager* vines = nullptr;
  NutOfVinesManager* skill = nullptr;
  GameManager* gm = nullptr;

  void SetUp() override {
    BlockFixture::SetUp();
    gm = scene.createNode("GameManager")->addComponent<GameManager>();
    vines = manager<VinesSpearManager>("VinesSpearManager");
    skill = manager<NutOfVinesManager>("NutOfVinesManager");
    frame();  // start steps: the vines manager joins the map-load event
  }

  // Static walls (they never fall) of `health`, `gap` apart from x = 0 rightwards.
  std::vector<ProbeBlock*> row(int count, float gap, float health = 100000, float y = 0) {
    Restore<float> h(ToughBlock::nextHealth, health);
    std::vector<ProbeBlock*> out;
    for (int i = 0; i < count; ++i)
      out.push_back(block<ToughBlock>("wall" + std::to_string(i), {gap * i, y}, NodeID::BrickWall, 3, nullptr, false,
                                      BodyType::Static));
    frame();
    return out;
  }
  static int overgrown(const std::vector<ProbeBlock*>& blocks) {
    int n = 0;
    for (ProbeBlock* b : blocks) n += b->IIsHolderVines();
    return n;
  }
  int underDamage(BlockBase* b) const {
    int n = 0;
    for (const auto& r : vines->dameByVines) n += r.get() == b;
    return n;
  }
};

}  // namespace

TEST_F(VinesFixture, ANutSticksToTheTappedBlockAndOvergrowsItsNeighboursOnce) {
  std::vector<ProbeBlock*> walls = row(6, 1.0f);
  EXPECT_EQ(skill->SetNutOfVines({0, 30}), nullptr);  // empty sky

  NutOfVines* nut = skill->SetNutOfVines({0, 0});
  ASSERT_NE(nut, nullptr);
  EXPECT_EQ(nut->node()->parent(), walls[0]->node());
  EXPECT_EQ(nut->roots.size(), 3u);
  for (auto& root : nut->roots) {
    EXPECT_GE(root->localScale().x, 0.9f);
    EXPECT_LE(root->localScale().x, 1.75f);
  }
  // Within 2.4 of the tap: walls 0, 1, 2 (wall 3 begins at 2.5).
  for (int i = 0; i < 6; ++i) EXPECT_EQ(walls[i]->IIsHolderVines(), i <= 2) << i;
  EXPECT_EQ(vines->dameByVines.size(), 3u);

  EXPECT_EQ(skill->SetNutOfVines({1.9f, 0}), nullptr);  // within 2 of the nut
  ASSERT_NE(skill->SetNutOfVines({2.0f, 0}), nullptr);
  // Walls 1 and 2 already carry vines: only 3 and 4 are new, none is crushed twice.
  EXPECT_EQ(overgrown(walls), 5);
  for (ProbeBlock* w : walls) EXPECT_LE(underDamage(w), 1);
  EXPECT_EQ(skill->nutOfVineExited.size(), 2u);
  EXPECT_EQ(VinesStateDump()["nuts"].size(), 2u);
}

TEST_F(VinesFixture, VinesCreepAlongARowAboutOneStepInFourFifthsOfASecond) {
  std::vector<ProbeBlock*> walls = row(40, 2.0f);
  ASSERT_NE(skill->SetNutOfVines({0, 0}), nullptr);
  const int start = overgrown(walls);
  EXPECT_EQ(start, 2);  // walls at 0 and 2
  seconds(8);
  const int after8 = overgrown(walls);
  // The tip spreads one or two walls on per step of 0.74 to 0.86 s unless a
  // branch is cut; it never jumps ahead of its neighbour.
  EXPECT_GT(after8, start);
  EXPECT_LE(after8, start + 2 * 11);
  for (size_t i = 1; i < walls.size(); ++i)
    if (walls[i]->IIsHolderVines()) EXPECT_TRUE(walls[i - 1]->IIsHolderVines()) << i;
  EXPECT_EQ(vines->blocksOvergrown(), overgrown(walls));
  // Far walls out of reach of any tip stay clean, and a stopped list stays stopped.
  seconds(60);
  if (vines->vinesWailSpear.empty()) {
    const int settled = overgrown(walls);
    seconds(5);
    EXPECT_EQ(overgrown(walls), settled);
  }
}

TEST_F(VinesFixture, OvergrownBlocksAreCrushedAtTheirPaceUntilTheyBreakButSteelIsSpared) {
  std::vector<ProbeBlock*> walls = row(1, 1.0f, 200);
  auto* steel = block<SteelNode>("steel", {1.0f, 0}, NodeID::SteelBlock, 3, nullptr, false, BodyType::Static);
  frame();
  ASSERT_NE(skill->SetNutOfVines({0, 0}), nullptr);
  ASSERT_TRUE(steel->IIsHolderVines());
  EXPECT_EQ(underDamage(steel), 0);
  ASSERT_EQ(vines->dameByVines.size(), 1u);

  // The list was empty until now: a pause of 8 s (up to 16 s) before the first hit.
  seconds(7.9f);
  EXPECT_EQ(walls[0]->health(), 200);
  seconds(8.2f);
  EXPECT_EQ(walls[0]->health(), 200 - DataNature::vinesDame);
  // Then one hit of 40 every 3.5 s (and a frame) until it breaks.
  seconds(3.55f);
  EXPECT_EQ(walls[0]->health(), 200 - 2 * DataNature::vinesDame);
  seconds(3 * 3.6f);
  EXPECT_TRUE(walls[0]->IsDead());
  EXPECT_TRUE(walls[0]->isBroken);
  EXPECT_TRUE(vines->dameByVines.empty());
  EXPECT_EQ(steel->health(), steel->maxHealth);
  EXPECT_EQ(vines->vineHits(), 5);
}

TEST_F(VinesFixture, ManyOvergrownBlocksWaitLongerEachAndDeadOnesLeaveTheWalk) {
  std::vector<ProbeBlock*> walls = row(20, 0.5f);
  for (ProbeBlock* w : walls) vines->GrowOn(w);
  vines->vinesWailSpear.clear();
  seconds(16.5f);  // the first pause is over
  const int before = vines->vineHits();
  seconds(8);
  // 20 blocks: one hit per 0.4 s (and a frame), not 3.5 / 20.
  EXPECT_NEAR(vines->vineHits() - before, 8 / 0.42f, 2);
  walls[5]->node()->setActive(false);
  walls[6]->node()->destroy();
  seconds(10);
  EXPECT_EQ(vines->dameByVines.size(), 18u);
  EXPECT_EQ(underDamage(walls[5]), 0);
}

TEST_F(VinesFixture, ANutFallsWithItsBlockAndTheVinesAroundGoOn) {
  std::vector<ProbeBlock*> walls = row(3, 1.0f);
  NutOfVines* nut = skill->SetNutOfVines({0, 0});
  ASSERT_NE(nut, nullptr);
  walls[0]->Damage(1e9f);
  EXPECT_FALSE(nut->node()->activeSelf());
  EXPECT_EQ(nut->node()->parent(), pools->skillObjHolder());
  EXPECT_TRUE(VinesStateDump()["nuts"].empty());
  // A new tap where the nut was plants again (the dead nut no longer blocks it).
  EXPECT_NE(skill->SetNutOfVines({1.0f, 0}), nullptr);
  seconds(20);
  EXPECT_LT(walls[2]->health(), walls[2]->maxHealth);
}

TEST_F(VinesFixture, AMapLoadAndADisabledManagerDropPendingVines) {
  std::vector<ProbeBlock*> walls = row(10, 2.0f);
  ASSERT_NE(skill->SetNutOfVines({0, 0}), nullptr);
  ASSERT_FALSE(vines->vinesWailSpear.empty());
  gm->onLoadMapEvent.invoke();
  EXPECT_TRUE(vines->vinesWailSpear.empty());
  EXPECT_TRUE(vines->dameByVines.empty());
  const int grown = overgrown(walls);
  seconds(20);
  EXPECT_EQ(overgrown(walls), grown);
  EXPECT_EQ(walls[0]->health(), walls[0]->maxHealth);

  vines->GrowOn(walls[5]);
  vines->node()->setActive(false);
  EXPECT_TRUE(vines->vinesWailSpear.empty());
  seconds(20);
  EXPECT_EQ(vines->vineHits(), 0);
  vines->node()->setActive(true);  // the loops start afresh
  seconds(20);
  EXPECT_GT(vines->vineHits(), 0);
}

TEST_F(VinesFixture, GrowingAndCrushingCreakAtMostOnceASecond) {
  auto* audio = scene.createNode("AudioManager")->addComponent<AudioManager>();
  audio->InitAudioClip();
  std::vector<ProbeBlock*> walls = row(30, 5.0f, 120);  // apart: nothing spreads by itself
  auto creaks = [&] {
    int n = 0;
    for (const auto& r : audio->TakeStartedClips()) n += r.clip == audioEnum::VinesCreep;
    return n;
  };
  creaks();
  ASSERT_NE(skill->SetNutOfVines({0, 0}), nullptr);
  EXPECT_EQ(creaks(), 1);  // the nut's first vines
  vines->GrowOn(walls[1]);
  seconds(0.5f);
  EXPECT_EQ(creaks(), 0) << "within a second of the last";
  seconds(0.6f);
  vines->GrowOn(walls[2]);
  EXPECT_EQ(creaks(), 1);
  vines->GrowOn(walls[2]);  // already overgrown: no growth, no creak
  seconds(1.2f);
  EXPECT_EQ(creaks(), 0);
  // The crushing creaks too: three blocks, each hit every 3.5 s after the first pause.
  seconds(16);
  creaks();
  seconds(3.6f);
  EXPECT_GE(creaks(), 2);
  EXPECT_GT(vines->vineHits(), 0);
}
