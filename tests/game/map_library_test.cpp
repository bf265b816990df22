// The map library: a city through a named slot, rename and delete, export and import,
// files that are not maps, and names that look like paths.
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/render/Picture.h"
#include "game/map/MapLibrary.h"
#include "saved_city_test_support.h"

using namespace gameframe_test;

namespace {

struct LibraryFixture : SavedCityFixture {
  void rebuild() {
    map->ClearOldMap();
    frame();
  }
  fs::path data() const { return folder->root(); }
  // Every file of the data folder with its content.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(tmp, ec))
      if (e.is_regular_file()) out[fs::relative(e.path(), tmp).string()] = readFile(e.path());
    return out;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& s : MapLibrary::List()) out.push_back(s.name);
    return out;
  }
};

TEST_F(LibraryFixture, ACityRoundTripsThroughASlotWithItsPreview) {
  // A broken block is not part of the city any more.
  child(map, "crate")->setActive(false);
  MapLibrary::Result r = MapLibrary::Save("Harbour Town");
  ASSERT_TRUE(r.ok) << r.message;
  auto saved = snapshot();
  saved.erase(std::find_if(saved.begin(), saved.end(), [](auto& e) { return e.second.id == NodeID::WoodenBox; }));
  ASSERT_EQ(saved.size(), 4u);

  ASSERT_TRUE(fs::exists(data() / "library_harbour-town.json"));
  auto picture = Picture::fromPng(readFile(data() / "library_harbour-town.png"), "preview");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), MapLibrary::PREVIEW_WIDTH);
  EXPECT_EQ(picture->height(), MapLibrary::PREVIEW_HEIGHT);
  auto slots = MapLibrary::List();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].name, "Harbour Town");
  EXPECT_EQ(slots[0].blocks, 4);
  EXPECT_EQ(slots[0].preview, "library_harbour-town.png");

  rebuild();
  ASSERT_TRUE(MapLibrary::Load("Harbour Town").ok);
  EXPECT_EQ(snapshot(), saved);
  // The numbered user maps are apart from the library.
  EXPECT_FALSE(fs::exists(data() / "map100.json"));

  // Saving under the same name replaces that slot; the city's names go on counting.
  ASSERT_TRUE(MapLibrary::Save("Harbour Town").ok);
  EXPECT_EQ(names(), std::vector<std::string>{"Harbour Town"});
  EXPECT_EQ(blocks(map).front()->name(), "block_7");  // after the six children of the first save
}

TEST_F(LibraryFixture, RenameAndDeleteTouchOnlyTheirSlot) {
  ASSERT_TRUE(MapLibrary::Save("Alpha").ok);
  ASSERT_TRUE(MapLibrary::Save("Beta").ok);
  const std::string beta = readFile(data() / "library_beta.json");

  EXPECT_FALSE(MapLibrary::Rename("Alpha", "Beta").ok);  // taken
  EXPECT_FALSE(MapLibrary::Rename("Alpha", "   ").ok);
  EXPECT_FALSE(MapLibrary::Rename("Nobody", "Gamma").ok);
  ASSERT_TRUE(MapLibrary::Rename("Alpha", "Gamma").ok);
  EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Gamma"}));
  EXPECT_EQ(readFile(data() / "library_beta.json"), beta);

  rebuild();
  ASSERT_TRUE(MapLibrary::Load("Gamma").ok);  // the renamed slot still loads
  EXPECT_EQ(blocks(map).size(), 5u);

  ASSERT_TRUE(MapLibrary::Delete("Gamma").ok);
  EXPECT_FALSE(fs::exists(data() / "library_alpha.json"));
  EXPECT_FALSE(fs::exists(data() / "library_alpha.png"));
  EXPECT_EQ(names(), std::vector<std::string>{"Beta"});
  EXPECT_FALSE(MapLibrary::Delete("Gamma").ok);
  EXPECT_EQ(readFile(data() / "library_beta.json"), beta);
}

TEST_F(LibraryFixture, AnExportedMapIsOneFileThatImportsBesideTheOriginal) {
  ASSERT_TRUE(MapLibrary::Save("My City").ok);
  auto saved = snapshot();
  const fs::path out = tmp / "exports" / "city.json";
  fs::create_directories(out.parent_path());
  ASSERT_TRUE(MapLibrary::Export("My City", out.string()).ok);
  nlohmann::json j = nlohmann::json::parse(readFile(out));
  EXPECT_EQ(j["name"], "My City");
  std::string png;
  ASSERT_TRUE(base64Decode(j["preview"].get<std::string>(), png));
  EXPECT_EQ(png, readFile(data() / "library_my-city.png"));

  // Never over an existing file.
  const std::string exported = readFile(out);
  EXPECT_FALSE(MapLibrary::Export("My City", out.string()).ok);
  EXPECT_EQ(readFile(out), exported);

  // Import never replaces a slot: the copy gets a name of its own.
  ASSERT_TRUE(MapLibrary::Import(out.string()).ok);
  EXPECT_EQ(names(), (std::vector<std::string>{"My City", "My City (2)"}));
  MapLibrary::Slot copy;
  ASSERT_TRUE(MapLibrary::Find("My City (2)", copy));
  EXPECT_EQ(readFile(data() / copy.preview), png);
  rebuild();
  ASSERT_TRUE(MapLibrary::Load("My City (2)").ok);
  EXPECT_EQ(snapshot(), saved);

  // A plain map file imports under its file name.
  const fs::path plain = tmp / "exports" / "old_town.json";
  writeFile(plain, mapText({record("a", "BrickWall", {1, 2})}));
  ASSERT_TRUE(MapLibrary::Import(plain.string()).ok);
  EXPECT_TRUE(MapLibrary::Find("old_town", copy));
  EXPECT_TRUE(copy.preview.empty());
}

TEST_F(LibraryFixture, ABrokenOrForeignFileIsRefusedAndChangesNothing) {
  ASSERT_TRUE(MapLibrary::Save("Keep").ok);
  const std::string good = mapText({record("a", "BrickWall", {1, 2})});
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not JSON", "\x89PNG\r\n\x1a\n binary"},
      {"another program's JSON", R"({"version": 3, "layers": []})"},
      {"a list", "[1, 2, 3]"},
      {"blocks of no kind of ours", R"({"jsonBlocks": [{"objName": "x", "iD": "Spaceship"}]})"},
      {"no blocks", R"({"jsonBlocks": [], "name": "Keep"})"},
      {"blocks list of the wrong type", R"({"jsonBlocks": {"a": 1}, "name": "Keep"})"},
      {"nested too deep", std::string(300, '[') + std::string(300, ']')},
  };
  const fs::path file = tmp / "incoming" / "map.json";
  for (const Case& c : cases) {
    writeFile(file, c.text);
    const auto before = files();
    MapLibrary::Result r = MapLibrary::Import(file.string());
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.message.find("nothing was imported"), std::string::npos) << c.what << ": " << r.message;
    EXPECT_EQ(files(), before) << c.what;
  }
  EXPECT_FALSE(MapLibrary::Import((tmp / "incoming" / "missing.json").string()).ok);
  EXPECT_FALSE(MapLibrary::Import((tmp / "incoming").string()).ok);  // a folder
  EXPECT_EQ(names(), std::vector<std::string>{"Keep"});

  // A broken preview is left out; the map itself is good.
  nlohmann::json j = nlohmann::json::parse(good);
  j["name"] = "With a bad picture";
  j["preview"] = base64Encode("not a png");
  writeFile(file, j.dump());
  ASSERT_TRUE(MapLibrary::Import(file.string()).ok);
  MapLibrary::Slot slot;
  ASSERT_TRUE(MapLibrary::Find("With a bad picture", slot));
  EXPECT_TRUE(slot.preview.empty());
}

TEST_F(LibraryFixture, NamesThatLookLikePathsStayNamesInsideTheDataFolder) {
  // Everything under the test's folder but outside the library's data folder (and the
  // engine's own).
  const auto outside = [&] {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(tmp, ec)) {
      const std::string rel = fs::relative(e.path(), tmp).string();
      if (!rel.starts_with("user") && !rel.starts_with("data")) out.insert(rel);
    }
    return out;
  };
  const auto before = outside();
  const std::vector<std::string> hostile = {"../../escape", "a/b\\c", "..", "/etc/passwd", "~/home", "C:\\x", "\t\n"};
  for (const std::string& name : hostile) {
    MapLibrary::Result r = MapLibrary::Save(name);
    if (MapLibrary::CleanName(name).empty()) {
      EXPECT_FALSE(r.ok) << name;
      continue;
    }
    ASSERT_TRUE(r.ok) << name << ": " << r.message;
    MapLibrary::Slot slot;
    ASSERT_TRUE(MapLibrary::Find(name, slot)) << name;
    EXPECT_EQ(slot.file.find_first_of("/\\"), std::string::npos) << slot.file;
    EXPECT_TRUE(slot.file.starts_with("library_")) << slot.file;
  }
  EXPECT_EQ(outside(), before);  // nothing was written beside the data folder
  EXPECT_EQ(names().size(), hostile.size() - 1);
  EXPECT_EQ(MapLibrary::StemOf("../../escape"), "escape");
  EXPECT_EQ(MapLibrary::StemOf(".."), "map");
  // Two names of one stem get files of their own.
  ASSERT_TRUE(MapLibrary::Save("Escape!").ok);
  MapLibrary::Slot a, b;
  ASSERT_TRUE(MapLibrary::Find("../../escape", a));
  ASSERT_TRUE(MapLibrary::Find("Escape!", b));
  EXPECT_NE(a.file, b.file);
}

}  // namespace

// ---- the library's window in the play scene, used as a player would

#include "engine/ui/Text.h"
#include "game/ui/MapLibraryPanel.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/TimeControl.h"

namespace {

struct LibraryWindowTest : game_test::PlaySceneFixture {
  // Play pre-selects no skill, so no ad popup comes between (its play clock is global).
  game_test::Restore<bool> gbuSelected{Dovrel::Kestrune::MenuPanelManager::selectGbuBombInFirstTime, true};
  void SetUp() override {
    // A returning player: no first-time hints over the HUD.
    engine->settings().setInt("tutorialComplete", 6);
    engine->settings().setInt("GBU57Tutorial", 1);
    PlaySceneFixture::SetUp();
  }
  int liveBlocks() {
    int n = 0;
    for (engine::Node* c : Dovrel::Kestrune::MapManager::instance->LoadFromFile->children())
      n += c->activeSelf() && !c->destroying() && c->getComponent<Dovrel::Kestrune::ObjectBase>();
    return n;
  }
  void type(const std::string& text) {
    input.injectText(text);
    frame();
  }
};

TEST_F(LibraryWindowTest, SaveAndLoadACityByTappingTheLibrary) {
  using Dovrel::Kestrune::MapLibraryPanel;
  seconds(1.5f);  // the menu slides in
  press("PlayButton");
  seconds(1.0f);
  const int built = liveBlocks();
  ASSERT_GT(built, 100);

  press("MapLibraryButton");
  ASSERT_TRUE(shown("LibraryWindow"));
  EXPECT_TRUE(shown("LibraryEmptyText"));
  EXPECT_FALSE(shown("LibrarySlot1"));

  press("LibraryNameField");
  type("Main Street 12");  // digits and a space are text here, not speed or pause keys
  EXPECT_EQ(Dovrel::Kestrune::TimeControl::instance->Speed(), 1.0f);
  EXPECT_FALSE(Dovrel::Kestrune::TimeControl::instance->IsPaused());
  press("LibrarySaveButton");
  ASSERT_TRUE(shown("LibrarySlot1"));
  EXPECT_FALSE(shown("LibrarySlot2"));
  EXPECT_EQ(find("LibrarySlot1")->getComponentInChildren<engine::Text>()->text, "Main Street 12");
  auto* preview = find("LibrarySlot1")->getComponentInChildren<engine::Image>();
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->resolvedSprite(), nullptr);  // the picture drawn from the world
  EXPECT_NE(MapLibraryPanel::instance->Message().find("Saved"), std::string::npos);

  // Change the world, then load the slot back behind the cover.
  MapLibraryPanel::instance->OnButtonClose();
  Dovrel::Kestrune::MapManager::instance->ClearOldMap();
  frame();
  ASSERT_EQ(liveBlocks(), 0);
  press("MapLibraryButton");
  press("LibrarySlot1");
  EXPECT_EQ(MapLibraryPanel::instance->Selected(), "Main Street 12");
  press("LibraryLoadButton");
  seconds(1.5f);
  EXPECT_FALSE(shown("LibraryWindow"));
  EXPECT_EQ(liveBlocks(), built);
  EXPECT_EQ(logsWith("late load:"), 0);

  // Deleting takes a second press.
  press("MapLibraryButton");
  press("LibrarySlot1");
  press("LibraryDeleteButton");
  EXPECT_TRUE(shown("LibrarySlot1"));
  press("LibraryDeleteButton");
  EXPECT_FALSE(shown("LibrarySlot1"));
}

}  // namespace
