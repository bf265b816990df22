#pragma once
// Shared fixture of the menu, in-game UI and editor tests: the engine fixture's frame
// over the play scene's managers and the real UI templates, a memory settings store, a
// silent sound device with stand-in clips (advanced with each frame), and clicks routed
// like touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/SetBlockManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/audio_test_support.h"
#include "tests/game/engine_fixture.h"

namespace ui_test {

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;

// A skill manager standing in for a skill whose manager is written later.
struct SkillProbe : SkillManagerBase<SkillProbe> {};
inline constexpr SkillID kProbeSkill = SkillID::Worm;

struct UiFixture : game_test::EngineFixture {
  AudioDevice device{audio_test::silentStandIns()};
  SettingsStore settings;
  SkillManagerTable::Accessor savedProbe = SkillManagerTable::AccessorOf(kProbeSkill);
  Restore<SkillID> selected{SkillManager::skillID, SkillID::none};
  Restore<bool> tagsClosed{TagSkillManager::isCloseAllTag, true};
  Restore<bool> effects{MenuPanelManager::effectIsOn, true}, fire{MenuPanelManager::fireIsOn, true};
  Restore<bool> gbuSelected{MenuPanelManager::selectGbuBombInFirstTime, false};
  SkillProbe* skillProbe = nullptr;
  int builds = 0;

  void SetUp() override {
    setGameSettings(&settings);
    SkillManagerTable::Bind(kProbeSkill, []() -> SkillManagerCore* { return SkillProbe::instance.get(); });
    AudioSettings::ClearVolumeValues();
    time().setTimeScale(1);
    UiSystem::current().reset();
    UiSystem::current().setScreenSize({kScreenWidth, kScreenHeight});
    scene.registerScene(UIManager::PLAY_SCENE_NAME, [this](Scene&) { BuildPlayScene(); });
  }

  void TearDown() override {
    EngineFixture::TearDown();
    SkillManagerTable::Bind(kProbeSkill, savedProbe);
    AudioSettings::ClearVolumeValues();
    time().setTimeScale(1);
    UiSystem::current().reset();
    setGameSettings(nullptr);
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
    EngineFixture::frame(dt);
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
