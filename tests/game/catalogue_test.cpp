// The fixed tables of the game frame: block catalogue, kind names, pool catalogue
// paths, layer masks and the project's collision matrix, and the geometry helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/resources/Resources.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/DataBlock.h"

using namespace Dovrel::Kestrune;
using engine::Vec2;
using N = NodeID;
using P = PrefabsBuildingName;

namespace {

// Pins the fixed tables and small helpers of the game by comparing them with literal values, so an
// accidental edit to a table shows up as a failed count, path or mask. The catalogue tests read
// static maps directly and need no scene or setup. The layer test loads the project's layer file
// into shared state and clears it at the end, while the child search test builds its own small
// scene. The template here asks whether a key is present without inserting it or throwing, which
// at() would do for a missing one.
template <class M>
bool has(const M& m, N id) {
  return m.find(id) != m.end();
}

}  // namespace

// The counts are exact, so adding or removing a block kind means updating each column it appears
// in. None has no template path, and a column may cover fewer kinds than the path table does.
TEST(BlockCatalogue, ColumnSizesAndTemplatePaths) {
  EXPECT_EQ(DataBlock::blocksPrefabsPath.size(), 95u);
  EXPECT_FALSE(has(DataBlock::blocksPrefabsPath, N::None));
  EXPECT_EQ(DataBlock::blocksPrefabsPath.at(N::Glass), "Blocks/Glass");
  EXPECT_EQ(DataBlock::blocksPrefabsPath.at(N::RedCable), "Blocks/RedCable");
  EXPECT_EQ(DataBlock::partsNameInPool.size(), 47u);
  EXPECT_EQ(DataBlock::fakePartsNameInPool.size(), 38u);
  EXPECT_EQ(DataBlock::buildingCrackedSpriteName.size(), 25u);
  EXPECT_EQ(DataBlock::vinesSizeInBlock.size(), 57u);
  EXPECT_EQ(DataBlock::BlocksCreateDirtEffectWhenDead.size(), 4u);
  EXPECT_EQ(DataBlock::blockCanSpearFire.size(), 69u);
  // The sprite name is built from the kind's own name, so a BrickWall entry would have to read
  // "crackedBrickWall". Renaming a kind without its sprite entry fails here.
  for (auto& [id, name] : DataBlock::buildingCrackedSpriteName) EXPECT_EQ(name, std::string("cracked") + nameOf(id));
}

TEST(BlockCatalogue, SharedAndOddPieceLists) {
  // Vectors compare by order and by repeats: part 3 is listed twice and part 2 is absent, and both
  // facts are part of the expected data.
  EXPECT_EQ(DataBlock::partsNameInPool.at(N::StoneWall),
            (std::vector<P>{P::StoneWallPart1, P::StoneWallPart3, P::StoneWallPart3}));
  // The three stair lengths share one piece list, so a change to the long stair's list must be
  // made to the other two as well.
  EXPECT_EQ(DataBlock::partsNameInPool.at(N::WoodenStairShort), DataBlock::partsNameInPool.at(N::WoodenStairLong));
  EXPECT_EQ(DataBlock::partsNameInPool.at(N::WoodenStairNormal), DataBlock::partsNameInPool.at(N::WoodenStairLong));
  // The four vases list the same fake part in both tables, so an id from the fake group can also
  // appear among the ordinary parts.
  for (N vase : {N::FlowerVase1, N::FlowerVase2, N::FlowerVase3, N::FlowerVase4}) {
    EXPECT_EQ(DataBlock::partsNameInPool.at(vase), std::vector<P>{P::FlowerVaseFakePart1});
    EXPECT_EQ(DataBlock::fakePartsNameInPool.at(vase), std::vector<P>{P::FlowerVaseFakePart1});
  }
  // Containers have fake parts only. Code that looks up ordinary parts for them must allow for a
  // missing key.
  for (N box : {N::TurquoiseContainer, N::GreenContainer, N::PurpleContainer}) {
    EXPECT_FALSE(has(DataBlock::partsNameInPool, box));
    EXPECT_EQ(DataBlock::fakePartsNameInPool.at(box).size(), 4u);
  }
  EXPECT_EQ(DataBlock::fakePartsNameInPool.at(N::GreenContainer).back(), P::GreenContainerFakePart4);
  EXPECT_EQ(DataBlock::fakePartsNameInPool.at(N::TechnocomCompute),
            (std::vector<P>{P::SenselessFakePart1, P::SenselessFakePart2}));
  EXPECT_EQ(DataBlock::vinesSizeInBlock.at(N::WoodenCabinet3).size, (Vec2{5.3f, 6.45f}));
  EXPECT_FALSE(has(DataBlock::vinesSizeInBlock, N::TV));
}

// The fire table has three cases: true, false and no entry. Since at() throws on a missing key,
// the first loop also proves that its kinds, None included, have an explicit false.
TEST(BlockCatalogue, FireAndDustFlags) {
  EXPECT_TRUE(DataBlock::blockCanSpearFire.at(N::BrickWall));
  for (N id : {N::StoneWall, N::ConcretePillar, N::RedIronPillar, N::GrayIronPillar, N::SteelBlock, N::LEDLight,
               N::Light, N::Bottle1, N::Bottle9, N::CactusPots2, N::FlowerVase3, N::Gas, N::None})
    EXPECT_FALSE(DataBlock::blockCanSpearFire.at(id)) << nameOf(id);
  // Kinds numbered 69 to 95 have no entry at all, so a reader of this table has to use find or an
  // equivalent check for them.
  for (int i = 69; i <= 95; ++i) EXPECT_FALSE(has(DataBlock::blockCanSpearFire, static_cast<N>(i))) << i;
  std::vector<N> dust;
  for (auto& [id, on] : DataBlock::BlocksCreateDirtEffectWhenDead) dust.push_back(id);
  // The comparison depends on order, so it fixes the order in which the table is walked as well as
  // its four keys.
  EXPECT_EQ(dust, (std::vector<N>{N::BrickWall, N::StoneWall, N::WoodenWall, N::BrickBlock}));
}

// Names are matched letter for letter, odd spellings included, because text is turned back into a
// kind through them. Parsing does not ignore case, trim a trailing space or accept a template path
// in place of the kind name.
TEST(BlockCatalogue, KindNamesAreExact) {
  EXPECT_STREQ(nameOf(N::None), "None");
  EXPECT_STREQ(nameOf(N::ElectrictTower), "ElectrictTower");
  EXPECT_STREQ(nameOf(N::RedCable), "RedCable");
  EXPECT_EQ(static_cast<int>(N::RedCable), 95);
  N id;
  ASSERT_TRUE(parseNodeID("TemperedGlass", id));
  EXPECT_EQ(id, N::TemperedGlass);
  for (const char* bad : {"", "brickwall", "BrickWall ", "Blocks/Glass"}) EXPECT_FALSE(parseNodeID(bad, id)) << bad;
}

// Part templates are spread over several numbered folders, and the folder can't be worked out from
// the part's name: Bottle4Part1 is in BrokenParts2, WoodenCabinet7Part3 in BrokenParts3. A new
// part therefore needs its folder stated correctly.
TEST(PoolCatalogue, PathsFollowFolderAndName) {
  auto& skill = PoolManager::PrefabConfig::PrefabSkillPath;
  EXPECT_EQ(skill.size(), 47u);
  EXPECT_EQ(skill.at(PrefabsSkillName::TimeBomb), "Object/TimeBomb");
  EXPECT_EQ(skill.at(PrefabsSkillName::LaserSwordSpark), "Effects/LaserSwordSpark");
  EXPECT_EQ(skill.at(PrefabsSkillName::K300PBastionLid), "Object/K300PBastionLid");
  auto& parts = PoolManager::PrefabConfig::PrefabPartsBuildingPath;
  EXPECT_EQ(parts.size(), 113u);
  EXPECT_EQ(parts.at(P::WoodenStairPart2), "BuildingObject/BrokenParts/WoodenStairPart2");
  EXPECT_EQ(parts.at(P::GasPart1), "BuildingObject/BrokenParts/GasPart1");
  EXPECT_EQ(parts.at(P::Bottle4Part1), "BuildingObject/BrokenParts2/Bottle4Part1");
  EXPECT_EQ(parts.at(P::WoodenCabinet7Part3), "BuildingObject/BrokenParts3/WoodenCabinet7Part3");
  EXPECT_EQ(parts.at(P::WashingMachineFakePart1), "BuildingObject/BrokenParts3/WashingMachineFakePart1");
  EXPECT_EQ(parts.at(P::TurquoiseContainerFakePart1), "BuildingObject/BrokenParts4/TurquoiseContainerFakePart1");
  EXPECT_EQ(parts.at(P::RocketEnginePart1), "BuildingObject/BrokenParts4/RocketEnginePart1");
  auto& explode = PoolManager::PrefabConfig::PrefabExplodeEffectPath;
  EXPECT_EQ(explode.size(), 21u);
  // This name exists in the enum but has no path, so it can't be passed to at() like the other
  // effects checked here.
  EXPECT_EQ(explode.count(PrefabsExplodeEffectName::randomExplode), 0u);
  EXPECT_EQ(explode.at(PrefabsExplodeEffectName::HumanBloodEffect), "Effects/HumanBloodEffect");
  EXPECT_EQ(PoolManager::PrefabConfig::PrefabBuildingEffectPath.at(PrefabsBuildingEffectName::VinesEffect),
            "Effects/VinesEffect");
}

TEST(ProjectLayers, MasksAndCollisionMatrix) {
  // Layer names get their numbers from this file, so it has to load before any name is looked up.
  // A failed load ends the test, as the later checks would mean nothing.
  ASSERT_TRUE(engine::Layers::load(engine::Resources::root() + "/ProjectSettings/Layers.json"));
  // Turns a layer name into a mask with one bit set: layer 3 gives 8. The check on the number
  // reports an unknown name, and the unsigned shift keeps layer 31 from overflowing a signed int.
  auto bit = [](const char* n) {
    int l = engine::Layers::nameToLayer(n);
    EXPECT_GE(l, 0) << n;
    return static_cast<int32_t>(1u << l);
  };
  // These six layers are the common base, and several masks below are this set plus a few extra
  // bits. Adding a layer to the base changes the expected value of all of those.
  int32_t six = bit("building1") | bit("building2") | bit("vehicle") | bit("human") | bit("decorate") |
                bit("humanInCage");
  EXPECT_EQ(TagAndLayerHolder::GetBombCanApplyForceLayers(), six);
  EXPECT_EQ(TagAndLayerHolder::GetBuildingBlockLayer(), bit("building1") | bit("building2"));
  EXPECT_EQ(TagAndLayerHolder::GetThunderCanHitLayers(), six | bit("ground"));
  EXPECT_EQ(TagAndLayerHolder::GetClickToMoveLayer(), six | bit("bomb") | bit("contactWithGround") | bit("bullet"));
  EXPECT_EQ(TagAndLayerHolder::GetSmashableGravityWeaponLayers(), six | bit("shards1") | bit("shards2"));
  EXPECT_EQ(TagAndLayerHolder::GetC4CanSetLayers(),
            bit("building1") | bit("building2") | bit("vehicle") | bit("decorate"));
  // The returned masks are dropped on purpose: the call is made for its inner check that each name
  // held by the game exists in the project's layer file.
  for (auto* name : {TagAndLayerHolder::glow1LayerMask.c_str(), TagAndLayerHolder::postProcessingLayerMask.c_str(),
                     TagAndLayerHolder::wormLayerMask.c_str(), TagAndLayerHolder::humanCage.c_str(),
                     TagAndLayerHolder::gunLayerMask.c_str(), TagAndLayerHolder::limitColliderLayerMask.c_str()})
    bit(name);

  struct Pair {
    const char *a, *b;
    bool collide;
  };
  // Each row is asked in the order written. The two shard layers differ: shards1 hits building1,
  // while shards2 passes through it but still lands on the ground.
  for (const Pair& p : std::vector<Pair>{{"building1", "building1", true},
                                          {"building1", "shards1", true},
                                          {"building2", "limitCollider", true},
                                          {"vehicle", "limitCollider", false},  // cars drive off the map
                                          {"shards2", "building1", false},
                                          {"shards2", "ground", true},
                                          {"bomb", "bomb", false},
                                          {"bomb", "humanInCage", true},
                                          {"human", "human", false},
                                          {"humanCage", "humanInCage", true},
                                          {"humanCage", "human", false},
                                          {"bullet", "decorate", true},
                                          {"contactWithGround", "building1", false},
                                          {"contactWithGround", "ground", true},
                                          {"backGroundBuilding", "ground", false}}) {
    EXPECT_EQ(engine::Layers::collides(engine::Layers::nameToLayer(p.a), engine::Layers::nameToLayer(p.b)), p.collide)
        << p.a << " / " << p.b;
  }
  // The layer table is shared by the whole process, so it is cleared to keep the project's layers
  // from leaking into tests that run later.
  engine::Layers::reset();
}

// One helper takes a y and finds x on the line through two points, the other takes an x and finds
// y. The line runs on past both points: y = 5 and x = -1 lie outside the segment from 0 to 2. On y
// = 2x + 1, y = 11 gives x = (11 - 1) / 2 = 5.
TEST(Helpers, LineThroughTwoPointsAndDirections) {
  EXPECT_EQ(HelperFuction::GetSpawnPosBaseYPos({0, 0}, {2, 2}, 5), (Vec2{5, 5}));
  EXPECT_EQ(HelperFuction::GetSpawnPosBaseXPos({0, 0}, {2, 2}, -1), (Vec2{-1, -1}));
  EXPECT_EQ(HelperFuction::GetSpawnPosBaseYPos({1, 3}, {3, 7}, 11), (Vec2{5, 11}));  // y = 2x + 1
  // Angles are in degrees, counted anticlockwise from the positive x axis, and directions below
  // the axis come out negative: (1, -1) gives -45 and not 315.
  EXPECT_NEAR(HelperFuction::GetQuaternionFromDirection({0, 1}), 90, 1e-4);
  EXPECT_NEAR(HelperFuction::DirectionToQuaternion({-1, 0}), 180, 1e-4);
  EXPECT_NEAR(HelperFuction::GetQuaternionFromDirection({1, -1}), -45, 1e-4);
}

// The tree has a and b under the root; a holds a1 and y, b holds x and y, and a1 holds the deeper
// x. Names repeat on purpose so that the result depends on the search order.
TEST(Helpers, FindFirstChildWithNameIsBreadthFirst) {
  engine::Scene scene;
  engine::Node* root = scene.createNode("target");
  engine::Node* a = scene.createNode("a", root);
  engine::Node* b = scene.createNode("b", root);
  engine::Node* deep = scene.createNode("x", scene.createNode("a1", a));
  engine::Node* shallowLater = scene.createNode("x", b);
  engine::Node* sameDepthFirst = scene.createNode("y", a);
  scene.createNode("y", b);
  b->setActive(false);
  // The starting node is itself a candidate and is tested before its children.
  EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "target"), root);
  EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "x"), shallowLater);  // shallower, even though inactive
  // Both y nodes are at the same depth, so creation order decides: a was made before b, and its
  // child wins.
  EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "y"), sameDepthFirst);
  // Starting at a keeps the search inside that branch, so the x under b is not seen and the deeper
  // one is found.
  EXPECT_EQ(HelperFuction::FindFirstChildWithName(a, "x"), deep);
  // The match is case-sensitive, and a name that isn't found gives null, which callers must check.
  EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "X"), nullptr);
  // Climbs from x through a1 and a to the topmost node, not just to the direct parent.
  EXPECT_EQ(HelperFuction::GetBigestParent(deep), root);
}
