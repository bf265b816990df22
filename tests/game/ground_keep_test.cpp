// The diggable ground holds what stands on it: a user map saved with craters loads with
// them cut again, so the blocks that lay in a crater are not placed inside solid ground
// (the ground's outline is one-sided: a body inside it falls through).
#include "engine/physics/Body.h"
#include "game/core/GameScenario.h"
#include "game/map/MapManager.h"
#include "game/world/BlockBase.h"
#include "game/world/DigInGround.h"
#include "game/world/ObjectBase.h"
#include "tests/game/engine_fixture.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

struct GroundKeepTest : game_test::PlaySceneFixture {
  GroundKeepTest() { tutorialSeen = true; }

  DigInGround& ground() { return *DigInGround::instance; }
  // The map's blocks that went more than 5 units below the ground's lowest point.
  std::vector<std::string> fallenThrough() {
    Vec2 lo, hi;
    EXPECT_TRUE(ground().OutlineBounds(lo, hi));
    std::vector<std::string> out;
    for (Node* c : MapManager::instance->LoadFromFile->children())
      if (c->activeSelf() && c->getComponent<ObjectBase>() && c->position2().y < lo.y - 5) out.push_back(c->name());
    return out;
  }
};

}  // namespace

TEST_F(GroundKeepTest, AUserMapSavedWithCratersLoadsWithThemAndItsBlocksStayOnTheGround) {
  ASSERT_EQ(GameScenario::LoadMap(0), "");
  seconds(2);
  // Two craters under the first building: its blocks settle in them.
  const float x = MapManager::instance->minBlocksX() + 6;
  ground().DigAHole({x, -30.88f}, 24);
  ground().DigAHole({x + 14, -34}, 16);
  seconds(4);
  ASSERT_EQ(ground().Holes().size(), 2u);
  ASSERT_EQ(GameScenario::SaveMap(7), "");

  ASSERT_EQ(GameScenario::LoadUserMap(7), "");
  seconds(4);
  EXPECT_EQ(ground().Holes().size(), 2u) << "the craters are cut again";
  EXPECT_FALSE(ground().destructibleScript->intact());
  EXPECT_EQ(fallenThrough(), std::vector<std::string>{});
  // A built-in map puts the ground back whole.
  ASSERT_EQ(GameScenario::LoadMap(0), "");
  seconds(0.5f);
  EXPECT_TRUE(ground().Holes().empty());
  EXPECT_TRUE(ground().destructibleScript->intact());
}

TEST(GroundHolesInMapFiles, ReadBackAsWrittenAndBadEntriesAreSkipped) {
  MapManager::SaveData data;
  data.groundHoles = {{{1.5f, -30.88f}, 24}, {{-200, -40}, 0.5f}};
  const std::string text = MapManager::ToJson(data);
  MapManager::SaveData back;
  ASSERT_TRUE(MapManager::ParseSaveData(text, "t", back));
  ASSERT_EQ(back.groundHoles.size(), 2u);
  EXPECT_EQ(MapManager::ToJson(back), text);
  EXPECT_EQ(MapManager::ToJson(MapManager::SaveData{}), "{\"jsonBlocks\":[]}") << "no holes, no member";

  MapManager::SaveData bad;
  ASSERT_TRUE(MapManager::ParseSaveData(
      R"({"jsonBlocks":[],"groundHoles":[{"x":1,"y":2,"size":3},{"x":1,"y":2},{"x":"a","y":2,"size":3},)"
      R"({"x":1,"y":2,"size":-1},{"x":1e9,"y":2,"size":3},{"x":1,"y":2,"size":1e6},7]})",
      "t", bad));
  ASSERT_EQ(bad.groundHoles.size(), 1u);
  EXPECT_EQ(bad.groundHoles[0].size, 3);
  MapManager::SaveData notList;
  ASSERT_TRUE(MapManager::ParseSaveData(R"({"jsonBlocks":[],"groundHoles":{}})", "t", notList));
  EXPECT_TRUE(notList.groundHoles.empty());
}

// The block editor lets a block go with its centre below the ground's surface: it comes
// up out of the ground instead of falling through it.
TEST_F(GroundKeepTest, ABlockTheEditorDropsIntoTheGroundComesUpOnIt) {
  ASSERT_EQ(GameScenario::LoadMap(0), "");
  seconds(2);
  BlockBase* block = nullptr;
  for (Node* c : MapManager::instance->LoadFromFile->children())
    if (auto* b = c->getComponent<BlockBase>(); b && c->activeSelf() && c->getComponent<Body>()) block = b;
  ASSERT_NE(block, nullptr);
  const Vec2 at = block->node()->position2();
  block->IOnSelecting();
  block->IOnDraging(Vec2{0, -30.88f - 1.5f} - at);
  ASSERT_TRUE(ground().IsInsideGround(block->node()->position2()));
  block->IOnEndSelecting();
  EXPECT_FALSE(ground().IsInsideGround(block->node()->position2()));
  seconds(2);
  EXPECT_GT(block->node()->position2().y, -30.88f - 3);
}
