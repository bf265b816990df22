#pragma once
// A headless engine with the real content: the play pieces a built-in map needs (the
// pool manager with its holders, the ground and background templates, the map manager
// with its holder and borders), built the way the play scene arranges them, and a
// fixed-step loop. One engine per test suite (sprites are rasterised once).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ground/GroundComponents.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/world/BlockBase.h"

namespace templates_test {

using namespace engine;
using namespace Dovrel::Kestrune;
namespace fs = std::filesystem;

class ContentEngine {
 public:
  ContentEngine() {
    std::string pattern = (fs::temp_directory_path() / "kestrune-templates-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    EngineOptions o;
    o.headless = true;
    o.dataDir = (dir_ / "data").string();
    o.seed = 5;
    o.seedGiven = true;
    registerGroundComponents();
    engine_ = std::make_unique<Engine>(o);
  }
  ~ContentEngine() {
    engine_->scene().clear();
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }

  // A root node with `T` added while it is inactive, so that its children exist first.
  template <class T>
  T* manager(const std::string& name, const std::vector<std::string>& children) {
    Node* root = scene().createNode(name);
    root->setActive(false);
    for (auto& c : children) scene().createNode(c, root);
    T* m = root->addComponent<T>();
    root->setActive(true);
    return m;
  }

  // The play pieces of a map: pools, ground, background, map manager.
  MapManager* buildPlayPieces() {
    manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
    for (const char* path : {"Scene/Ground", "Scene/Background"}) {
      const Template* t = Template::load(path);
      EXPECT_NE(t, nullptr) << path;
      if (t) instantiate(t);
    }
    return manager<MapManager>("MapManager", {"LoadFromFile", "leftBorder", "topBorder", "rightBorder"});
  }

  // Built-in map `number` (1 ... 20) without its people: this is about the blocks.
  void loadMap(MapManager* m, int number) {
    m->LoadBuiltInMap(number - 1);
    for (Node* c : m->LoadFromFile->children())
      if (!c->getComponent<BlockBase>()) {
        c->setActive(false);
        c->destroy();
      }
  }

  static std::vector<BlockBase*> blocks(MapManager* m) {
    std::vector<BlockBase*> out;
    for (Node* c : m->LoadFromFile->children())
      if (!c->destroying())
        if (auto* b = c->getComponent<BlockBase>()) out.push_back(b);
    return out;
  }

  // One frame of one fixed physics step, not drawn.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->tick(0.02, false);
  }

 private:
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace templates_test
