#pragma once
// The frame every game test runs on: one headless engine per test, advanced only through
// Engine::tick, as the program's loop and the scenario runner advance it (nothing is
// drawn). The engine registers every component type and the scene files, as the
// program does. A test builds what it needs in `scene`, or starts from the play scene
// itself (PlaySceneFixture). Every log line is captured; global values a test changes
// are put back by Restore guards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace game_test {

// Puts a variable back, when the guard goes, to the value it had when the guard was
// made (optionally setting a new value meanwhile).
template <class T>
class Restore {
 public:
  explicit Restore(T& var) : var_(var), saved_(var) {}
  Restore(T& var, T value) : Restore(var) { var_ = std::move(value); }
  ~Restore() { var_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& var_;
  T saved_;
};

inline std::filesystem::path makeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

class EngineFixture : public ::testing::Test {
 public:
  // Screen of the headless engine (the reference screen of the game's UI).
  static constexpr int kScreenWidth = 1820, kScreenHeight = 1080;

  std::filesystem::path tmp;  // removed after the test; the engine's data folder is under it
  std::unique_ptr<engine::Engine> engine;
  engine::Scene& scene;
  engine::PhysicsWorld& physics;
  engine::Input& input;
  std::vector<std::string> logs;    // every line logged since the engine was made
  std::vector<std::string> errors;  // the error lines among them

  EngineFixture() : tmp(makeTempFolder("kestrune-test")), engine(makeEngine(tmp)), scene(engine->scene()),
                    physics(engine->physics()), input(engine->input()) {
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
      logs.push_back(line);
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  ~EngineFixture() override {
    closeEngine();
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
  }

  // Fixtures that restore state the scene's objects still use call this first.
  void TearDown() override { closeEngine(); }

  // One frame of `dt` seconds.
  void frame(float dt = 1.0f / 60) { engine->tick(dt, false); }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Frames of `dt` until `s` seconds have passed (rounded to whole frames).
  void seconds(float s, float dt = 0.02f) { frames(static_cast<int>(s / dt + 0.5f), dt); }

  // A UI panel (it takes pointer hits) over the screen's left `width` pixels, its whole
  // height, on a canvas of its own.
  engine::Node* leftPanel(float width) {
    engine::Node* canvas = scene.createNode("TestCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node* panel = scene.createNode("TestPanel", canvas);
    auto* rect = panel->addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {0, 1});
    rect->pivot = {0, 0};
    rect->sizeDelta = {width, 0};
    panel->addComponent<engine::Image>();
    return panel;
  }

  // Lines captured so far that contain `text`.
  int logsWith(const std::string& text) const {
    int n = 0;
    for (const std::string& l : logs) n += l.find(text) != std::string::npos;
    return n;
  }

 private:
  static std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& tmp) {
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (tmp / "data").string();
    o.seed = 1;
    o.seedGiven = true;
    o.width = kScreenWidth;
    o.height = kScreenHeight;
    return std::make_unique<engine::Engine>(o);
  }
  void closeEngine() {
    if (!engine) return;
    engine::UiSystem::current().reset();  // no press carried into the next test
    engine.reset();
    engine::setLogSink({});
  }
};

// The play scene as the program starts it: built from its scene file, its creation and
// start steps run (the main menu is up, no map yet). The test fails when anything logs
// an error while the scene loads.
class PlaySceneFixture : public EngineFixture {
 public:
  static constexpr const char* kPlayScene = "ZenthoScene";
  // Set before SetUp: the player has seen the six first-time hints, so that no hint's
  // overlay holds the test's taps (the data folder is fresh otherwise).
  bool tutorialSeen = false;

  void SetUp() override {
    EngineFixture::SetUp();
    if (tutorialSeen) engine->settings().setInt("tutorialComplete", 6);
    ASSERT_TRUE(scene.hasScene(kPlayScene));
    scene.loadScene(kPlayScene);
    frame();  // the load takes effect at the frame's start; then the start steps
    std::string lines;
    for (const std::string& e : errors) lines += "\n  " + e;
    ASSERT_TRUE(errors.empty()) << "errors while the play scene loaded:" << lines;
  }

  engine::Node* find(const std::string& name) { return scene.find(name); }
  // A press and release at the centre of the named control, routed like a touch.
  void press(const std::string& name) {
    engine::Node* n = find(name);
    ASSERT_NE(n, nullptr) << name;
    ASSERT_TRUE(n->activeInHierarchy()) << name << " is hidden";
    engine::Vec2 c = engine::UiSystem::centreOf(n);
    input.injectTouchBegin(0, c);
    frame();
    input.injectTouchEnd(0, c);
    frame();
  }
  bool shown(const std::string& name) {
    engine::Node* n = find(name);
    return n && n->activeInHierarchy();
  }
};

}  // namespace game_test
