// The editor's palette in the play scene: every entry places its own kind, turning,
// welding to what a block touches (and to nothing far), removing, a built house through
// a library slot, and the whole flow through the window's input.
#include <set>

#include <nlohmann/json.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/core/GroundLayer.h"
#include "game/map/BlockPalette.h"
#include "game/map/MapLibrary.h"
#include "game/map/MapManager.h"
#include "game/map/SetBlockManager.h"
#include "game/people/HumanControl.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/PalettePanel.h"
#include "game/world/BlockBase.h"
#include "tests/game/engine_fixture.h"

namespace {

using namespace Dovrel::Kestrune;
using engine::FixedJoint;
using engine::Node;
using engine::Vec2;

// Builds on an emptied street with the block editor open, first through the palette's own
// functions and at the end through buttons, keys and touches. SetUp has to pass through the menu
// before the editor can be opened, and then measures the ground height that the tests build on.
// Place puts down a block and Welds lists what its joints hold, so a test can compare the joints
// with what the block should touch. The world stands still while the editor is open, so blocks
// stay where they are put until it is closed.
struct PaletteTest : game_test::PlaySceneFixture {
  game_test::Restore<bool> gbuSelected{MenuPanelManager::selectGbuBombInFirstTime, true};
  float groundY = 0;

  // The two tutorial flags are set before the base SetUp, so they are in place when the play scene
  // starts. The waits let the menu and the scene change finish before the next button is pressed.
  // The ground is measured last, after the old map has been cleared.
  void SetUp() override {
    tutorialSeen = true;
    engine->settings().setInt("GBU57Tutorial", 1);
    PlaySceneFixture::SetUp();
    seconds(1.5f);  // the menu slides in
    press("PlayButton");
    seconds(1.0f);
    MapManager::instance->ClearOldMap();  // an empty street to build on
    frame();
    press("setUpBlockButton");
    ASSERT_TRUE(editor().isOpen());
    groundY = GroundTop(0);
  }

  SetBlockManager& editor() { return *SetBlockManager::instance.get(); }

  // Casts a ray from y 40 down to -160 and takes the hit on the ground's own body, so blocks
  // standing in the way do not count. Transforms are synced first because nodes may have moved
  // without a physics step. ADD_FAILURE does not stop the test, so a miss also returns 0.
  float GroundTop(float x) {
    physics.syncTransforms();
    for (auto& hit : physics.raycastAll({x, 40}, {0, -1}, 200, -1, false))
      if (hit.body == GroundLayer::instance->GetGroundBody()) return hit.point.y;
    ADD_FAILURE() << "no ground under x " << x;
    return 0;
  }

  // The kind must be a name the palette knows, since Find gives null for others, as it does for
  // None. The result is null when nothing was placed or the placed node has no BlockBase.
  BlockBase* Place(const std::string& kind, Vec2 at, float degrees = 0) {
    Node* n = BlockPalette::Place(*BlockPalette::Find(kind), at, degrees);
    return n ? n->getComponent<BlockBase>() : nullptr;
  }

  // The bodies the block's fixed joints hold (enabled ones only).
  static std::set<engine::Body*> Welds(BlockBase* b) {
    // A set, so two joints to the same body count once and the order of the joints does not matter
    // in a comparison.
    std::set<engine::Body*> out;
    for (auto& c : b->node()->components())
      if (auto* j = dynamic_cast<FixedJoint*>(c.get()); j && j->enabled()) out.insert(j->connectedBody());
    return out;
  }

  // Turns ScreenToWorld around by sampling two pixels, which works as long as the view is scaled
  // and moved but not rotated. If pixel (0, 0) is world (-20, -10) and pixel (1, 1) is (-19.9,
  // -9.9), world (0, 0) gives pixel (200, 100). The result holds for the camera's present
  // position.
  Vec2 ToScreen(Vec2 world) {
    const Vec2 o = CameraManager::ScreenToWorld({0, 0}), u = CameraManager::ScreenToWorld({1, 1});
    return {(world.x - o.x) / (u.x - o.x), (world.y - o.y) / (u.y - o.y)};
  }

  // Sends one key event and runs a frame so that the editor sees it. A key stays down until a
  // second call with down set to false.
  void Key(SDL_Keycode code, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    input.handleEvent(e);
    frame();
  }

  // A wall pair 4 apart standing on the ground with a floor slab on top.
  struct House {
    BlockBase *left, *right, *floor;
  };
  // The walls go first, because a block is welded to what it touches at the moment it is placed.
  // The wall centres at ground + 2 put their feet on the ground and their tops at ground + 4. The
  // slab's centre is half its thickness higher, so it lies on both walls.
  House BuildHouse(float x) {
    const float wallY = groundY + 2;  // walls are 4 tall
    House h{};
    h.left = Place("BrickWall", {x - 1.7f, wallY});
    h.right = Place("BrickWall", {x + 1.7f, wallY});
    h.floor = Place("BrickWall", {x, wallY + 2 + 0.32f}, 90);  // 4 wide, 0.64 thick
    return h;
  }
};

TEST_F(PaletteTest, EveryEntryPlacesItsOwnKindWithItsPicture) {
  std::set<NodeID> kinds;
  int people = 0;
  // 25 apart and at height 60, so that no entry touches its neighbour or the ground and no weld is
  // expected.
  float x = 300;
  for (const PaletteEntry& e : BlockPalette::Entries()) {
    SCOPED_TRACE(e.name);
    Node* n = BlockPalette::Place(e, {x, 60}, 0);
    x += 25;
    ASSERT_NE(n, nullptr);
    Node* holder = n->parent();
    // People gather under a holder of their own inside the map, one level deeper than blocks.
    if (e.IsPerson()) holder = holder->parent();
    EXPECT_EQ(holder, MapManager::instance->LoadFromFile.get());
    ASSERT_NE(BlockPalette::IconOf(e), nullptr);
    if (e.IsPerson()) {
      EXPECT_NE(n->getComponent<HumanControl>(), nullptr);
      ++people;
      continue;
    }
    auto* object = n->getComponent<ObjectBase>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetID(), e.id);
    EXPECT_TRUE(kinds.insert(e.id).second) << "listed twice";
    if (!e.car) {
      ASSERT_TRUE(object->mainSprite);
      EXPECT_EQ(object->mainSprite->sprite(), BlockPalette::IconOf(e));
      EXPECT_TRUE(Welds(n->getComponent<BlockBase>()).empty()) << "welded in mid-air";
    }
  }
  // With duplicates ruled out above, the right count means that no kind is missing.
  EXPECT_EQ(kinds.size(), static_cast<size_t>(kNodeIDCount - 1));  // every kind but None
  EXPECT_EQ(people, 1);
  EXPECT_EQ(BlockPalette::Find("None"), nullptr);
  frame();
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PaletteTest, ABlockIsWeldedToWhatItTouchesAndNothingFar) {
  House h = BuildHouse(0);
  BlockBase* far = Place("BrickBlock", {20, groundY + 12});
  engine::Body* ground = GroundLayer::instance->GetGroundBody();
  // The floor slab is missing here although it lies on this wall: a weld belongs to the block that
  // was placed later.
  EXPECT_EQ(Welds(h.left), std::set<engine::Body*>{ground});
  EXPECT_EQ(Welds(h.floor), (std::set<engine::Body*>{h.left->rb2.get(), h.right->rb2.get()}));
  EXPECT_TRUE(Welds(far).empty());
  for (auto& c : h.floor->node()->components())  // the kind's strength on every weld
    if (auto* j = dynamic_cast<FixedJoint*>(c.get())) EXPECT_EQ(j->breakForce(), h.floor->fj2->breakForce());

  // The world stands still while editing; afterwards the house stands and the loose
  // block falls.
  const Vec2 floorAt = h.floor->node()->position2(), farAt = far->node()->position2();
  // The position is compared exactly, because nothing may move at all while the editor is open.
  seconds(0.5f);
  EXPECT_EQ(far->node()->position2(), farAt);
  press("closeSetBlockButton");
  seconds(2);
  EXPECT_NEAR(h.floor->node()->position2().y, floorAt.y, 0.05f);
  EXPECT_LT(far->node()->position2().y, farAt.y - 5);
}

TEST_F(PaletteTest, RemovingABlockDeletesItAndLetsGoOfWhatHungOnIt) {
  House h = BuildHouse(0);
  // A Ref turns false once its node is destroyed, while the raw pointer in the house would be left
  // dangling.
  engine::Ref<Node> right(h.right->node());
  ASSERT_TRUE(editor().RemoveAt(h.right->node()->position2()));
  frame();
  EXPECT_FALSE(right);  // destroyed
  EXPECT_TRUE(h.floor->isJointBreak);
  // Losing one wall frees the slab from the other as well, while the left wall keeps its hold on
  // the ground.
  EXPECT_TRUE(Welds(h.floor).empty());
  EXPECT_FALSE(h.left->isJointBreak);
  EXPECT_FALSE(editor().RemoveAt({40, groundY + 30}));  // nothing there
  EXPECT_EQ(editor().RemovedCount(), 1);
}

TEST_F(PaletteTest, APlacedHouseRoundTripsThroughALibrarySlot) {
  House h = BuildHouse(0);
  const PaletteEntry& person = *BlockPalette::Find("Human");
  Node* first = BlockPalette::Place(person, {0, groundY + 4}, 0);
  Place("Sedan", {10, groundY});
  frame();
  ASSERT_TRUE(MapLibrary::Save("Palette house").ok);
  // Saving renamed the map's children; people still gather under one holder.
  EXPECT_EQ(BlockPalette::Place(person, {-1, groundY + 4}, 0)->parent(), first->parent());
  // Copied now, because the blocks behind the house's pointers go when the map is cleared.
  const Vec2 floorAt = h.floor->node()->position2();
  MapManager::instance->ClearOldMap();
  frame();
  ASSERT_TRUE(MapLibrary::Load("Palette house").ok);
  frame();

  std::multiset<std::string> kinds;
  Node* floor = nullptr;
  for (Node* c : MapManager::instance->LoadFromFile->children()) {
    // Children marked for destruction can still be in the list, so they are skipped.
    if (c->destroying() || !c->getComponent<ObjectBase>()) continue;
    kinds.insert(nameOf(c->getComponent<ObjectBase>()->GetID()));
    // The slab is the one piece placed at 90 degrees, which tells it from the two walls of the
    // same kind.
    if (std::abs(c->rotation() - 90) < 0.5f) floor = c;
  }
  EXPECT_EQ(kinds, (std::multiset<std::string>{"BrickWall", "BrickWall", "BrickWall", "Sedan"}));  // no person
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR(floor->position2().x, floorAt.x, 1e-3f);
  EXPECT_NEAR(floor->position2().y, floorAt.y, 1e-3f);
  auto* joint = floor->getComponent<FixedJoint>();
  ASSERT_TRUE(joint->connectedBody());
  EXPECT_NE(joint->connectedBody()->node()->getComponent<BlockBase>(), nullptr);  // still on a wall
}

TEST_F(PaletteTest, PickTurnAndPlaceThroughTheWindow) {
  press("PaletteTabPillars");
  EXPECT_EQ(PalettePanel::instance->Tab(), "Pillars");
  press("PaletteCard2");  // ConcretePillar
  EXPECT_EQ(editor().Picked(), "ConcretePillar");
  EXPECT_TRUE(find("PaletteCard2")->find("Selected")->activeSelf());
  press("PaletteRotateButton");
  Key(SDLK_LSHIFT);
  Key(SDLK_r);  // Shift+R: 15 more
  Key(SDLK_LSHIFT, false);
  // The button turns by 90 and Shift+R by 15, which gives 105. With Shift released, R turns by 90
  // again, to 195.
  EXPECT_FLOAT_EQ(editor().Rotation(), 105);
  Key(SDLK_r);
  EXPECT_FLOAT_EQ(editor().Rotation(), 195);
  EXPECT_NE(PalettePanel::instance->Cards().size(), 0u);

  // A drag shows the ghost under the finger; the release places it there, snapped.
  const Vec2 from{3.03f, groundY + 6}, to{5.07f, groundY + 8};
  input.injectTouchBegin(0, ToScreen(from));
  frame();
  input.injectTouchMove(0, ToScreen(to));
  frame();
  // The finger is still down: the ghost has followed it and nothing is placed yet. 5.07 snaps to
  // 5.1, and the tolerance of 0.001 would not accept the unsnapped value.
  nlohmann::json dump = PaletteStateDump();
  ASSERT_TRUE(dump["ghost"].is_object());
  EXPECT_NEAR(dump["ghost"]["x"].get<float>(), 5.1f, 1e-3f);
  EXPECT_EQ(editor().PlacedCount(), 0);
  input.injectTouchEnd(0, ToScreen(to));
  frame();
  dump = PaletteStateDump();
  EXPECT_TRUE(dump["ghost"].is_null());
  EXPECT_EQ(dump["placed"], 1);
  EXPECT_EQ(dump["tab"], "Pillars");
  // The street was cleared in SetUp, so the one object found is the block just placed.
  Node* placed = nullptr;
  for (Node* c : MapManager::instance->LoadFromFile->children())
    if (!c->destroying() && c->getComponent<ObjectBase>()) placed = c;
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getComponent<ObjectBase>()->GetID(), NodeID::ConcretePillar);
  EXPECT_NEAR(placed->position2().x, 5.1f, 1e-3f);
  EXPECT_NEAR(placed->position2().y, BlockPalette::Snap(to).y, 1e-3f);
  // An engine angle of -165 is the same turn as 195. Adding 360 before fmod brings both to 195.
  EXPECT_NEAR(std::fmod(placed->rotation() + 360, 360.0f), 195, 0.01f);

  // The remove tool takes the next tap; a press on the panel places nothing.
  press("PaletteRemoveButton");
  EXPECT_TRUE(editor().RemoveTool());
  EXPECT_EQ(editor().Picked(), "");
  // Taken before the tap, as the block is gone afterwards.
  const Vec2 placedAt = ToScreen(placed->position2());
  input.injectTouchBegin(0, placedAt);
  frame();
  input.injectTouchEnd(0, placedAt);
  frame();
  EXPECT_EQ(editor().RemovedCount(), 1);
  // The same button switches the tool off again.
  press("PaletteRemoveButton");
  EXPECT_FALSE(editor().RemoveTool());
  press("PaletteTabPeople");
  EXPECT_EQ(find("PaletteNoteText")->getComponent<engine::Text>()->text, PalettePanel::PEOPLE_NOTE);
}

}  // namespace
