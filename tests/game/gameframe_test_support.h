#pragma once
// Shared fixture of the game-frame tests: a headless scene with routines, physics and
// tweens; a memory settings store and a temporary user data folder; captured log lines;
// and small builders for the managers (the node names they look up included).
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

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "game/core/GameHooks.h"
#include "game/core/GameServices.h"
#include "game/core/GroundLayer.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"

namespace gameframe_test {

using namespace engine;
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

struct GameFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  PhysicsWorld physics;
  Tweener tweener;
  SettingsStore settings;
  fs::path tmp;
  std::unique_ptr<DataFolder> folder;
  std::vector<std::string> logs;
  std::string assetsRoot;
  GameHooks::Saved hooks;  // as other subsystems installed them

  void SetUp() override {
    registerPhysicsComponents();
    registerRenderComponents();
    assetsRoot = Resources::root();
    Layers::load(assetsRoot + "/ProjectSettings/Layers.json");
    std::string pattern = (fs::temp_directory_path() / "kestrune-gameframe-XXXXXX").string();
    tmp = mkdtemp(pattern.data());
    folder = std::make_unique<DataFolder>(tmp / "data");
    setGameSettings(&settings);
    setGameDataFolder(folder.get());
    setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
    hooks = GameHooks::save();
    GameHooks::clear();  // the game frame on its own
    MapManager::leftBorderPos = MapManager::topBorderPos = MapManager::rightBorderPos = Vec2();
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
    scene.clear();
    routines.clear();
    DataBlock::blocksPrefabs.clear();
    GameHooks::restore(hooks);
    setLogSink({});
    setGameSettings(nullptr);
    setGameDataFolder(nullptr);
    Resources::setRoot(assetsRoot);
    Layers::reset();
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }

  // One frame of the loop without physics steps: starts, updates, routines, tweens,
  // late updates, particles, deferred destruction.
  void frame(float dt = 1.0f / 60) {
    time().beginFrame(dt);
    scene.runStarts();
    scene.runUpdates();
    routines.update();
    tweener.update(time().deltaTime(), time().unscaledDeltaTime());
    scene.runLateUpdates();
    for (Node* r : scene.roots())
      for (auto* ps : r->getComponentsInChildren<ParticleSystem>()) ps->simulate(time().deltaTime());
    scene.runDestroys();
  }

  // Lines captured so far that contain `text`.
  int logsWith(const std::string& text) const {
    int n = 0;
    for (auto& l : logs) n += l.find(text) != std::string::npos;
    return n;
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
