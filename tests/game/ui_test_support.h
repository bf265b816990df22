#pragma once
// Shared fixture of the menu, in-game UI and editor tests: a headless loop (input,
// physics, starts, updates, UI routing, routines, tweens) over the play scene's managers
// and the real UI templates, a memory settings store, the silent sound device with
// stand-in clips, captured log lines, and clicks routed like touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameHooks.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/SetBlockManager.h"
#include "game/skills/SkillHooks.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"
#include "tests/game/audio_test_support.h"

namespace ui_test {

using namespace engine;
using namespace Dovrel::Kestrune;

// A skill manager standing in for a skill whose manager is written later.
struct SkillProbe : SkillManagerBase<SkillProbe> {};
inline constexpr SkillID kProbeSkill = SkillID::Worm;

struct UiFixture : ::testing::Test {
  AudioDevice device{audio_test::silentStandIns()};
  Scene scene;
  RoutineScheduler routines;
  PhysicsWorld physics;
  Tweener tweener;
  Input input;
  SettingsStore settings;
  GameHooks::Saved hooks;
  SkillManagerTable::Accessor savedProbe = nullptr;
  std::vector<std::string> logs;
  SkillProbe* skillProbe = nullptr;
  int builds = 0;

  void SetUp() override {
    registerUiComponents();
    registerPhysicsComponents();
    registerRenderComponents();
    Layers::load(Resources::root() + "/ProjectSettings/Layers.json");
    setGameSettings(&settings);
    hooks = GameHooks::save();
    GameHooks::clear();
    GameHooks::SetFirstTimePlayGame = [] { SaveManager::SetFirstTimePlayGame(); };
    GameHooks::InitAudioClip = [] {
      if (AudioManager* m = AudioManager::instance.get()) m->InitAudioClip();
    };
    UIHooks::clear();
    SkillHooks::StartTutorial = nullptr;
    savedProbe = SkillManagerTable::AccessorOf(kProbeSkill);
    SkillManagerTable::Bind(kProbeSkill, []() -> SkillManagerCore* { return SkillProbe::instance.get(); });
    SkillManager::skillID = SkillID::none;
    MenuPanelManager::effectIsOn = MenuPanelManager::fireIsOn = true;
    MenuPanelManager::selectGbuBombInFirstTime = false;
    AudioSettings::ClearVolumeValues();
    time().setTimeScale(1);
    UiSystem::current().reset();
    UiSystem::current().setScreenSize({1820, 1080});
    setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
    scene.registerScene(UIManager::PLAY_SCENE_NAME, [this](Scene&) { BuildPlayScene(); });
  }

  void TearDown() override {
    scene.clear();
    routines.clear();
    setLogSink({});
    SkillManagerTable::Bind(kProbeSkill, savedProbe);
    SkillManager::skillID = SkillID::none;
    TagSkillManager::isCloseAllTag = true;
    GameHooks::restore(hooks);
    UIHooks::clear();
    AudioSettings::ClearVolumeValues();
    MenuPanelManager::effectIsOn = MenuPanelManager::fireIsOn = true;
    MenuPanelManager::selectGbuBombInFirstTime = false;
    time().setTimeScale(1);
    UiSystem::current().reset();
    setGameSettings(nullptr);
    Layers::reset();
  }

  // The play scene's managers that the menus call, then the UI root from its template.
  // The game manager's start step builds the menu in the next frame.
  void BuildPlayScene() {
    ++builds;
    scene.createNode("GameManager")->addComponent<GameManager>();
    if (!AudioManager::instance) {
      Node* audio = scene.createNode("AudioManager");
      audio->addComponent<AudioManager>();
    }
    if (!PoolManager::instance) {
      Node* pools = scene.createNode("PoolManager");
      pools->setActive(false);
      for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"}) scene.createNode(holder, pools);
      pools->addComponent<PoolManager>();
      pools->setActive(true);
    }
    Node* skills = scene.createNode("SkillManager");
    skills->addComponent<SkillManager>();
    Node* probe = scene.createNode("ProbeManager", skills);
    probe->setActive(false);
    skillProbe = probe->addComponent<SkillProbe>();
    skillProbe->disableOnStart = true;
    probe->setActive(true);
    const Template* ui = Template::load("UIResources/InGameUI");
    ASSERT_NE(ui, nullptr);
    instantiate(ui, nullptr);
  }

  // Loads the play scene the way the program does and lets its start steps run.
  void StartPlayScene() {
    scene.loadScene(UIManager::PLAY_SCENE_NAME);
    frame();
  }

  void frame(float dt = 0.02f) {
    scene.applyPendingLoad();
    input.beginFrame();
    time().beginFrame(dt);
    if (time().timeScale() > 0) {
      time().setInPhysicsStep(true);
      scene.runPhysicsSteps();
      physics.step(Time::kFixedStep);
      time().setInPhysicsStep(false);
    }
    scene.runStarts();
    scene.runUpdates();
    UiSystem::current().update();
    routines.update();
    tweener.update(time().deltaTime(), time().unscaledDeltaTime());
    scene.runLateUpdates();
    scene.runDestroys();
    device.update(time().realTimePrecise());
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }

  Node* find(const std::string& name) { return scene.find(name); }
  template <class T>
  T* get(const std::string& name) {
    Node* n = find(name);
    return n ? n->getComponent<T>() : nullptr;
  }
  bool shown(const std::string& name) {
    Node* n = find(name);
    return n && n->activeInHierarchy();
  }

  // A press and release at the centre of the node, routed like a touch (the scenario
  // runner's "press").
  void click(Node* n) {
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->activeInHierarchy()) << n->name() << " is hidden";
    Vec2 c = UiSystem::centreOf(n);
    input.injectTouchBegin(0, c);
    frame();
    input.injectTouchEnd(0, c);
    frame();
  }
  void click(const std::string& name) { click(find(name)); }

  void key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    input.handleEvent(e);
    frame();
  }

  // The map index of the last GameManager.LoadMap (no MapManager in these scenes: the
  // game manager logs the index it was asked for), or -1.
  int lastLoadedMap() const {
    const std::string prefix = "GameManager: no MapManager in the scene; map ";
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return std::stoi(it->substr(prefix.size()));
    return -1;
  }
  int loadCount() const {
    int n = 0;
    for (const std::string& l : logs) n += l.rfind("GameManager: no MapManager", 0) == 0;
    return n;
  }

  MenuPanelManager& menu() { return *MenuPanelManager::instance.get(); }
  UIManager& ui() { return *UIManager::instance.get(); }
};

}  // namespace ui_test
