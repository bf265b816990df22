// Building maps: placement, names, joint reconnection, people, bad input, missing
// files, and the map-load flow of the game manager with its after-frame routine.
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/core/GameManager.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

// Records, at its own creation step, which body its node's joint holds: the build must
// have reconnected the joints before the blocks are created.
struct JointProbe : Component {
  // The starting value is neither a block name nor the empty string, so a probe whose creation
  // step did not run can be told from one whose joint held no body.
  std::string partnerAtCreate = "<unset>";
  void onCreate() override {
    auto* j = node()->getComponent<FixedJoint>();
    Body* b = j ? j->connectedBody() : nullptr;
    // The empty string covers both a node without a joint and a joint without a connected body.
    partnerAtCreate = b ? b->node()->name() : "";
  }
};

// Gives a test a map manager, a ground layer and one extra block kind carrying the probe. Tests
// that build maps do so through `map` and then look the results up by node name with the two
// helpers below.
struct MapFixture : GameFixture {
  MapManager* map = nullptr;
  GroundLayer* groundLayer = nullptr;
  std::unique_ptr<Template> probeBlock;

  void SetUp() override {
    GameFixture::SetUp();
    // SetUp runs once per test, but the component type is registered for the whole process; the
    // static initializer makes the registration happen on the first SetUp and skips it afterwards.
    static bool registered = [] {
      registerComponent<JointProbe>("TestJointProbe");
      return true;
    }();
    (void)registered;
    probeBlock = Template::parse(R"({"name": "ProbeBlock", "layer": "building1", "components": [
        {"type": "Body"}, {"type": "BoxCollider", "size": [1, 1]}, {"type": "FixedJoint"},
        {"type": "ObjectBase", "ID": "Glass"}, {"type": "TestJointProbe"}]})",
                                 "probe block");
    ASSERT_TRUE(probeBlock);
    // The table stores a raw pointer, so `probeBlock` must stay alive while maps are built. From
    // here on a record of kind "Glass" creates the probe block.
    DataBlock::blocksPrefabs[NodeID::Glass] = probeBlock.get();
    groundLayer = ground();
    map = mapManager();
  }

  // Gives null when no child has that name or the child has no body, so callers can pass names
  // that were not built.
  Body* bodyOf(const std::string& name) {
    Node* n = child(map, name);
    return n ? n->getComponent<Body>() : nullptr;
  }
  // Null stands alike for a missing node, a missing joint and a joint that holds nothing. A joint
  // fastened to the ground returns the ground's body instead.
  Body* partnerOf(const std::string& name) {
    Node* n = child(map, name);
    auto* j = n ? n->getComponent<FixedJoint>() : nullptr;
    return j ? j->connectedBody() : nullptr;
  }
};

// A small map exercising every joint rule.
std::string jointMap() {
  // The arguments of `record` are name, kind, position, rotation in degrees, partner name, anchor
  // and scale. The order of the records matters: the test below finds "w2" at index 1 and the
  // first "dup" at index 3, and expects twelve blocks in total.
  return mapText({
      record("w1", "BrickWall", {0, 2}),
      record("w2", "BrickWall", {0, 6.5f}, 0, "w3", {0.1f, -1.9f}),  // partner later in the list
      record("w3", "ConcretePillar", {3, 2}, 90, "", {}, {1, 2}),
      record("dup", "BrickWall", {6, 2}),
      record("dup", "BrickWall", {8, 2}),
      record("j1", "BrickWall", {7, 6.5f}, 0, "dup", {0.5f, -1}),  // duplicate name: the first
      record("self", "BrickWall", {10, 2}, 0, "self"),            // only itself: ground
      record("toCar", "BrickWall", {12, 2}, 0, "car"),            // partner without a body
      record("car", "Sedan", {20, 0}),
      record("ghost", "BrickWall", {14, 2}, 0, "nobody"),
      record("crate", "WoodenBox", {16, 1}),
      record("probe", "Glass", {18, 1}, 0, "w1"),
  });
}

}  // namespace

// Builds the same text through both loading paths and applies the same checks to both; the
// expected results differ by the offset alone.
TEST_F(MapFixture, BuiltInAndUserMapsPlaceBlocksJointsAndPeople) {
  struct Case {
    const char* what;
    bool builtIn;
    Vec2 offset;
  };
  // Built-in maps are loaded by index, one less than the number in the file name, while user maps
  // are loaded by the number itself. Built-in blocks are also shifted down by 3.4: "w3", written
  // at y = 2, ends at -1.4, but stays at 2 as a user map.
  for (const Case& c : {Case{"built-in map 100 (index 99)", true, {0, -3.4f}}, Case{"user map 100", false, {0, 0}}}) {
    SCOPED_TRACE(c.what);
    if (c.builtIn) {
      writeBuiltInMap(100, jointMap());
      loadBuiltIn(map, 99);
    } else {
      writeFile(folder->path("map100.json"), jointMap());
      map->LoadMapFromLocalLow(100);
    }
    EXPECT_TRUE(map->LoadFromFile->activeInHierarchy());
    // This must stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(blocks(map).size(), 12u);
    EXPECT_EQ(blocks(map)[1]->name(), "w2");
    Node* w3 = child(map, "w3");
    EXPECT_EQ(w3->position(), engine::Vec3(Vec2{3, 2} + c.offset, 0));
    EXPECT_NEAR(w3->rotation(), 90, 1e-3);
    EXPECT_EQ(w3->localScale(), (Vec3{1, 2, 1}));
    EXPECT_EQ(child(map, "crate")->position2(), Vec2(16, 1) + c.offset);

    // "w2" is listed before "w3", so the partner can be found only if joints are connected after
    // the blocks they name exist.
    EXPECT_EQ(partnerOf("w2"), bodyOf("w3"));
    EXPECT_EQ(child(map, "w2")->getComponent<FixedJoint>()->anchor(), (Vec2{0.1f, -1.9f}));
    EXPECT_EQ(partnerOf("j1"), blocks(map)[3]->getComponent<Body>());  // the first "dup"
    EXPECT_EQ(child(map, "j1")->getComponent<FixedJoint>()->anchor(), (Vec2{0.5f, -1}));
    // Five ways to end up on the ground: two records without a partner name, one naming itself,
    // one naming a car without a body, and one naming a block that does not exist.
    for (const char* grounded : {"w1", "w3", "self", "toCar", "ghost"})
      EXPECT_EQ(partnerOf(grounded), groundLayer->GetGroundBody()) << grounded;
    EXPECT_EQ(child(map, "ghost")->getComponent<FixedJoint>()->anchor(), (Vec2{0, -2}));  // template's
    EXPECT_EQ(child(map, "probe")->getComponent<JointProbe>()->partnerAtCreate, "w1");
    EXPECT_NE(child(map, "People100"), nullptr);

    frame();  // the next build starts from a clean holder
  }
}

// Each case replaces the same map file and rebuilds. The expected lines must appear once, and the
// total count must match too, so an additional message fails the case as well as a missing one.
TEST_F(MapFixture, BadInputIsLoggedPerRecordAndTheRestIsBuilt) {
  struct Case {
    const char* what;
    std::string text;
    size_t built;
    std::vector<std::string> lines;  // each expected once, with the file name
  };
  // Record numbers in the messages count from zero and include the bad records: "good1" is record
  // 0, the bare 17 is record 7 and "good2" is record 8. The two StoneWall records share one line
  // with a count, which leaves two blocks built. The value 1e39 is valid JSON but exceeds a 32-bit
  // float, hence "not a finite".
  std::vector<Case> cases = {
      {"not JSON", R"({"jsonBlocks": [)", 0, {"not valid JSON"}},
      {"root is a list", "[1, 2]", 0, {"expected an object with a \"jsonBlocks\" list"}},
      {"jsonBlocks is not a list", R"({"jsonBlocks": {}})", 0, {"expected an object"}},
      {"bad records among good ones",
       mapText({record("good1", "BrickWall", {0, 2}),
                R"({"objName":"n","iD":5,"pos":{"x":0,"y":0},"rot":{"x":0,"y":0,"z":0,"w":1},"scale":{"x":1,"y":1,"z":1}})",
                R"({"iD":"BrickWall","pos":{"x":"a","y":0},"rot":{"x":0,"y":0,"z":0,"w":1},"scale":{"x":1,"y":1,"z":1}})",
                R"({"iD":"BrickWall","pos":{"x":1e39,"y":0},"rot":{"x":0,"y":0,"z":0,"w":1},"scale":{"x":1,"y":1,"z":1}})",
                R"({"iD":"","pos":{"x":0,"y":0},"rot":{"x":0,"y":0,"z":0,"w":1},"scale":{"x":1,"y":1,"z":1}})",
                R"({"iD":"Castle","pos":{"x":0,"y":0},"rot":{"x":0,"y":0,"z":0,"w":1},"scale":{"x":1,"y":1,"z":1}})",
                R"({"iD":"BrickWall","pos":{"x":0,"y":0},"scale":{"x":1,"y":1,"z":1}})", "17",
                record("good2", "WoodenBox", {4, 1}), record("s1", "StoneWall", {8, 2}),
                record("s2", "StoneWall", {9, 2})}),
       2,
       {"record 1: \"iD\" must be a string", "record 2: \"pos.x\" must be a number", "record 3: \"pos.x\" is not a finite",
        "record 4: \"iD\" is empty", "record 5: \"iD\" \"Castle\" is not a block kind", "record 6: \"rot\" is missing",
        "record 7: a record must be an object", "2 record(s) of kind \"StoneWall\" skipped"}},
      {"numbers a float holds but the world cannot",
       mapText({record("huge", "BrickWall", {0, 2}, 0, "", {}, {1e18f, 1}),
                record("flat", "BrickWall", {0, 2}, 0, "", {}, {1, 0}),
                record("far", "BrickWall", {2e4f, 2}),
                record("anchor", "BrickWall", {0, 2}, 0, "x", {0, 1e30f}),
                record("fine", "BrickWall", {0, 2}, 0, "", {}, {-0.5f, 1.716f})}),
       1,
       {"record 0: \"scale.x\" is out of range", "record 1: \"scale.y\" is out of range",
        "record 2: \"pos.x\" is out of range", "record 3: \"connectedAnchor.y\" is out of range"}},
      {"copies of one block at one spot",
       [] {
         // Of the 2000 equal records, record 0 is kept and 1999 are dropped, the first of them
         // record 1. A shift of 0.5 units or a turn of 30 degrees makes a separate block, so three
         // remain.
         std::vector<std::string> r(2000, record("copy", "BrickWall", {5, 2}, 10));
         r.push_back(record("beside", "BrickWall", {5.5f, 2}, 10));
         r.push_back(record("turned", "BrickWall", {5, 2}, 40));
         return mapText(r);
       }(),
       3,
       {"1999 record(s) repeat a block of the same kind at the same place (the first: record 1)"}},
      {"nested too deep", "{\"jsonBlocks\": " + std::string(100000, '[') + std::string(100000, ']') + "}", 0,
       {"nested deeper than"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs.clear();
    writeBuiltInMap(100, c.text);
    loadBuiltIn(map, 99);
    EXPECT_EQ(blocks(map).size(), c.built);
    // Unreadable text still leaves an active holder with its people, unlike a missing built-in
    // file, which leaves the holder switched off.
    EXPECT_TRUE(map->LoadFromFile->activeInHierarchy());
    EXPECT_NE(child(map, "People100"), nullptr);
    for (const std::string& line : c.lines) EXPECT_EQ(logsWith("MapJson/map100: " + line), 1) << line;
    EXPECT_EQ(logs.size(), c.lines.size()) << ::testing::PrintToString(logs);
    frame();
  }
}

TEST_F(MapFixture, AMapHoldsAtMostTenThousandBlocks) {
  std::vector<std::string> r;
  // The grid has 100 columns spaced 3 units apart, so no two records share a place and the
  // duplicate rule cannot reduce the count. The last one, i = 10004, lands at x = -138, y = 300.
  for (int i = 0; i < 10005; ++i) r.push_back(record("b", "BrickWall", {(i % 100) * 3.0f - 150, (i / 100) * 3.0f}));
  MapManager::SaveData data;
  // Too many records is not a parse failure: the call returns true, keeps the first 10000 places
  // in the list and logs one line.
  EXPECT_TRUE(MapManager::ParseSaveData(mapText(r), "map9", data));
  EXPECT_EQ(data.jsonBlocks.size(), 10000u);
  EXPECT_EQ(logsWith("map9: 10005 records, more than the limit of 10000 blocks"), 1);
  EXPECT_EQ(logs.size(), 1u);
}

TEST_F(MapFixture, MissingFilesLeaveEmptyWorlds) {
  writeBuiltInMap(100, mapText({record("a", "BrickWall", {0, 2})}));
  loadBuiltIn(map, 99);
  // The raw pointer may be read after the next load because replaced blocks are first switched off
  // and leave the holder during the following frame; the check on it therefore comes before
  // `frame()`.
  Node* old = blocks(map).at(0);
  logs.clear();
  loadBuiltIn(map, 98);  // "MapJson/map99" does not exist
  EXPECT_FALSE(old->activeSelf());
  EXPECT_EQ(logsWith("MapJson/map99 not found"), 1);
  // A missing built-in map switches the holder off and, after the frame, leaves it without
  // children, not even the people. A missing user map, tested below, gives an active holder with
  // people and no blocks.
  EXPECT_FALSE(map->LoadFromFile->activeSelf());
  frame();
  EXPECT_EQ(map->LoadFromFile->childCount(), 0u);

  logs.clear();
  map->LoadMapFromLocalLow(100);  // no such user file
  EXPECT_EQ(logsWith("File is Empty: "), 1);
  EXPECT_TRUE(map->LoadFromFile->activeInHierarchy());
  EXPECT_EQ(blocks(map).size(), 0u);
  EXPECT_NE(child(map, "People100"), nullptr);
}

TEST_F(MapFixture, AMapThatCannotBeBuiltKeepsTheLastExtentAndBorders) {
  writeBuiltInMap(101, mapText({record("l", "BrickWall", {-40, 2}), record("r", "WoodenBox", {60, 1})}));
  // The order matters: load, let a frame pass so the replaced nodes are gone, measure the extent,
  // then place the borders that are derived from it.
  auto measure = [&](int index) {
    loadBuiltIn(map, index);
    frame();
    map->SetMinMaxBlockPosInCurrenMap();
    map->SetMapBorderPosition();
  };
  measure(100);
  ASSERT_FLOAT_EQ(map->minBlocksX(), -40);
  // These are copies of static values, taken before the second measurement so that a change to the
  // statics would show.
  const Vec2 left = MapManager::leftBorderPos, right = MapManager::rightBorderPos;
  logs.clear();
  measure(98);  // no "MapJson/map99"
  EXPECT_FLOAT_EQ(map->minBlocksX(), -40);
  EXPECT_FLOAT_EQ(map->maxBlockX(), 60);
  EXPECT_EQ(MapManager::leftBorderPos, left);
  EXPECT_EQ(MapManager::rightBorderPos, right);
  EXPECT_EQ(logsWith("no extent"), 1);
}

// Two loads follow each other without a frame between them. Map 100 spans -100 to 100 and map 101
// spans -40 to 60, so the extent read after the frame tells which map was measured.
TEST_F(MapFixture, LoadMapRunsItsStepsAndMeasuresOnlyTheLastMapOneFrameLater) {
  Node* rig = instantiate(Template::load("Scene/CameraRig"));
  ASSERT_NE(rig, nullptr);
  auto* camera = rig->getComponent<CameraManager>();
  auto* move = rig->getComponent<CameraMove>();
  GameManager* gm = manager<GameManager>("GameManager");
  frame();
  EXPECT_TRUE(move->blockCameraMove);  // locked from the start
  int events = 0;
  gm->onLoadMapEvent.add(this, [&] { ++events; });

  writeBuiltInMap(1, mapText({}));
  writeBuiltInMap(100, mapText({record("far-left", "BrickWall", {-100, 2}), record("far-right", "BrickWall", {100, 2})}));
  writeBuiltInMap(101, mapText({record("l", "BrickWall", {-40, 2}), record("r", "WoodenBox", {60, 1})}));
  rig->setPosition(Vec3{300, 20, -10});  // wherever the last map left it
  errors.clear();
  withTestResources([&] {
    gm->LoadMap(99);
    gm->LoadMap(100);
  });
  EXPECT_EQ(events, 2);
  // Map 1 was written to the test resources and map 2 was not, so the first two flags must differ.
  EXPECT_TRUE(map->jsonMapExited[0]);
  EXPECT_FALSE(map->jsonMapExited[1]);
  EXPECT_FALSE(map->leftBorder->activeSelf());
  // No skill bar and no diggable ground in this scene: said once per load.
  EXPECT_EQ(logsWith("GameManager: no TagSkillManager in the scene"), 2);
  EXPECT_EQ(logsWith("GameManager: no DigInGround in the scene"), 2);
  // Two messages for each of the two loads make four. The same count is checked again at the end,
  // so the after-frame routines must add none.
  EXPECT_EQ(errors.size(), 4u);

  frame();  // the after-frame routines
  EXPECT_FLOAT_EQ(map->minBlocksX(), -40);
  EXPECT_FLOAT_EQ(map->maxBlockX(), 60);
  // Borders from the camera reset to its starting pose.
  const float h = CameraManager::cameraHalfWidth;
  const Vec2 left = camera->originalCameraLeftPos, top = camera->originalCameraTopPos;
  // With a zero half width the margins below would vanish and the border checks would prove
  // little. For a half width of 20, the left border would be at -44 and the right one at 65.
  EXPECT_GT(h, 0);
  EXPECT_NEAR(MapManager::leftBorderPos.x, -40 - h / 5, 1e-3);
  EXPECT_NEAR(MapManager::leftBorderPos.y, left.y, 1e-3);
  EXPECT_NEAR(MapManager::topBorderPos.x, top.x, 1e-3);
  EXPECT_NEAR(MapManager::topBorderPos.y, top.y + 50, 1e-3);
  EXPECT_NEAR(MapManager::rightBorderPos.x, 60 + h / 4, 1e-3);
  EXPECT_EQ(map->rightBorder->position2(), MapManager::rightBorderPos);
  for (Node* b : {map->leftBorder.get(), map->topBorder.get(), map->rightBorder.get()}) EXPECT_TRUE(b->activeSelf());
  // The camera is free again, at the bottom of its vertical range and at the map's
  // left end.
  EXPECT_FALSE(move->blockCameraMove);
  EXPECT_NEAR(rig->position().y, move->originalBottomYPos + CameraManager::cameraHalfHeight, 1e-3);
  // The rig was put at x = 300 before the loads, so a value below 100 shows that it was moved
  // back.
  EXPECT_LT(rig->position().x, 100);
  EXPECT_EQ(errors.size(), 4u);
}

TEST_F(MapFixture, EveryShippedBuiltInMapIsOfferedAndTheFirstReadsWithoutBadRecords) {
  map->CheckJsonMapsExited();  // the real assets
  for (int i = 0; i < MapManager::MAX_MAP_INDEX; ++i) EXPECT_TRUE(map->jsonMapExited[i]) << i;
  std::string text;
  ASSERT_TRUE(Resources::readText("MapJson/map1", text));
  MapManager::SaveData data;
  EXPECT_TRUE(MapManager::ParseSaveData(text, "MapJson/map1", data));
  // The message after `<<` is evaluated only when the check fails, and then `logs` has a first
  // entry to print.
  EXPECT_TRUE(logs.empty()) << logs.front();
  EXPECT_GE(data.jsonBlocks.size(), 100u);
}
