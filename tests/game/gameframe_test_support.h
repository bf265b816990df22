#pragma once
// Shared fixture of the game-frame tests: the engine fixture's frame, a memory settings
// store and a temporary user data folder, and small builders for the managers (the node
// names they look up included).
//
// Block kinds used by map tests come from the templates under assets/Test/Blocks,
// put straight into the catalogue's template cache. Built-in test maps are read from a
// temporary resource folder that mirrors the real assets (links to them) except for
// "MapJson", which holds only the test's maps, and the people of map 100. It is the
// resource root only while a built-in map is being read, so whatever the engine loads
// meanwhile is the real content; test maps use numbers 100 and up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/core/GameServices.h"
#include "game/core/GroundLayer.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"
#include "tests/game/engine_fixture.h"

namespace gameframe_test {

using namespace engine;
using game_test::Restore;
using namespace Dovrel::Kestrune;
namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  if (fs::is_symlink(p)) fs::remove(p);  // never write through a link into the real assets
  std::ofstream(p, std::ios::binary) << text;
}

// `to` gets links to every entry of `from`; the folders named in `own` (relative paths)
// are real folders instead, with links to their entries unless listed in `empty`.
inline void mirror(const fs::path& from, const fs::path& to, const fs::path& rel = {}) {
  static const std::vector<fs::path> own = {"MapJson", "Human", "Human/HumanInMap"};
  static const std::vector<fs::path> empty = {"MapJson"};
  fs::create_directories(to);
  if (std::find(empty.begin(), empty.end(), rel) != empty.end()) return;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(from, ec)) {
    fs::path r = rel / e.path().filename();
    if (std::find(own.begin(), own.end(), r) != own.end())
      mirror(e.path(), to / e.path().filename(), r);
    else
      fs::create_symlink(e.path(), to / e.path().filename());
  }
}

// One map record as the generator writes it (angle in degrees about z).
inline std::string record(const std::string& name, const std::string& id, Vec2 pos, float angle = 0,
                          const std::string& partner = "", Vec2 anchor = {0, 0}, Vec2 scale = {1, 1}) {
  auto q = JsonBlock::FromDegrees(angle);
  JsonBlock b;
  b.objName = name;
  b.iD = id;
  b.pos = pos;
  b.rot = q;
  b.scale = {scale.x, scale.y, 1};
  b.connectedRbName = partner;
  b.connectedAnchor = anchor;
  std::string out;
  b.AppendJson(out);
  return out;
}

inline std::string mapText(const std::vector<std::string>& records) {
  std::string out = "{\"jsonBlocks\":[";
  for (size_t i = 0; i < records.size(); ++i) out += (i ? "," : "") + records[i];
  return out + "]}";
}

struct GameFixture : game_test::EngineFixture {
  SettingsStore settings;
  std::unique_ptr<DataFolder> folder;
  std::string assetsRoot = Resources::root();
  Restore<Vec2> leftBorder{MapManager::leftBorderPos, Vec2()}, topBorder{MapManager::topBorderPos, Vec2()},
      rightBorder{MapManager::rightBorderPos, Vec2()};

  void SetUp() override {
    folder = std::make_unique<DataFolder>(tmp / "user");
    setGameSettings(&settings);
    setGameDataFolder(folder.get());
    DataBlock::blocksPrefabs = {
        {NodeID::BrickWall, Template::load("Test/Blocks/Wall")},
        {NodeID::ConcretePillar, Template::load("Test/Blocks/Pillar")},
        {NodeID::WoodenBox, Template::load("Test/Blocks/Crate")},
        {NodeID::Sedan, Template::load("Test/Blocks/Car")},
    };
    for (auto& [id, t] : DataBlock::blocksPrefabs) ASSERT_NE(t, nullptr) << nameOf(id);
    mirror(assetsRoot, tmp / "res");
    // The people of test map 100 (built-in index 99 and user map 100).
    writeFile(tmp / "res/Human/HumanInMap/HumanInMap100.json", R"({"name": "People100"})");
  }

  void TearDown() override {
    EngineFixture::TearDown();
    DataBlock::blocksPrefabs.clear();
    setGameSettings(nullptr);
    setGameDataFolder(nullptr);
    Resources::setRoot(assetsRoot);
  }

  // A node with `T` added while it is inactive (so that children exist first).
  template <class T>
  T* manager(const std::string& name, const std::vector<std::string>& children = {}) {
    Node* root = scene.createNode(name);
    root->setActive(false);
    for (auto& c : children) scene.createNode(c, root);
    T* m = root->addComponent<T>();
    root->setActive(true);
    return m;
  }

  MapManager* mapManager() {
    return manager<MapManager>("MapManager", {"LoadFromFile", "leftBorder", "topBorder", "rightBorder"});
  }

  GroundLayer* ground() {
    Node* g = scene.createNode("Ground");
    g->setActive(false);
    g->addComponent<Body>()->setType(BodyType::Static);
    auto* gl = g->addComponent<GroundLayer>();
    g->setActive(true);
    return gl;
  }

  // Built-in map with file number `number` (index number - 1), read from the
  // temporary resource folder.
  void writeBuiltInMap(int number, const std::string& text) {
    writeFile(tmp / "res/MapJson" / ("map" + std::to_string(number) + ".json"), text);
  }
  template <class F>
  void withTestResources(F&& f) {
    Resources::setRoot((tmp / "res").string());
    f();
    Resources::setRoot(assetsRoot);
  }
  void loadBuiltIn(MapManager* m, int index) {
    withTestResources([&] { m->LoadBuiltInMap(index); });
  }

  // Blocks (children of the map holder that carry an ObjectBase) by name, in order.
  static std::vector<Node*> blocks(MapManager* m) {
    std::vector<Node*> out;
    for (Node* c : m->LoadFromFile->children())
      if (!c->destroying() && c->getComponent<ObjectBase>()) out.push_back(c);
    return out;
  }
  static Node* child(MapManager* m, const std::string& name) {
    for (Node* c : m->LoadFromFile->children())
      if (!c->destroying() && c->name() == name) return c;
    return nullptr;
  }
};

}  // namespace gameframe_test
