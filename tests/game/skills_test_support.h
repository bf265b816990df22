#pragma once
// Shared fixture of the skill framework tests: a headless scene with routines, tweens
// and injected touches; probe managers bound to real skill ids for the length of a
// test (the previous binding is restored afterwards); recorded camera hooks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiComponents.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameHooks.h"
#include "game/core/GameServices.h"
#include "game/skills/SkillHooks.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"

namespace skills_test {

using namespace engine;
using namespace Dovrel::Kestrune;

// Counts what the base calls; ReleaseSkill records the pointer at the call.
struct ClickProbe : SkillManagerBase<ClickProbe> {
  int releases = 0;
  std::vector<Vec2> releasedAt;
  int awakes = 0, starts = 0;
  using SkillManagerCore::ShowFirstUseTutorial;

 protected:
  void InitInAwake() override { ++awakes; }
  void InitInStart() override {
    SkillManagerBase<ClickProbe>::InitInStart();
    ++starts;
  }
  void ReleaseSkill() override {
    ++releases;
    releasedAt.push_back(Input::current().pointerPosition());
  }
};

struct DragProbe : SkillManagerBase<DragProbe> {
  int dragStarts = 0, dragMoves = 0, dragReleases = 0;

 protected:
  void StartDragSkillProcess() override { ++dragStarts; }
  void UpdateDragSkillOnMouseDrag() override { ++dragMoves; }
  void ReleaseDragSkill() override { ++dragReleases; }
};

// The skill ids the probes stand in for (skills built much later).
inline constexpr SkillID kClickSkill = SkillID::Dragon;
inline constexpr SkillID kDragSkill = SkillID::Laser;

struct SkillsFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  Tweener tweener;
  Input input;
  SettingsStore settings;
  SkillManagerTable::Accessor savedClick = nullptr, savedDrag = nullptr;
  std::vector<bool> blockCameraCalls, holdToDragCalls;
  Node* skillRoot = nullptr;

  void SetUp() override {
    registerUiComponents();
    setGameSettings(&settings);
    savedClick = SkillManagerTable::AccessorOf(kClickSkill);
    savedDrag = SkillManagerTable::AccessorOf(kDragSkill);
    SkillManagerTable::Bind(kClickSkill, []() -> SkillManagerCore* { return ClickProbe::instance.get(); });
    SkillManagerTable::Bind(kDragSkill, []() -> SkillManagerCore* { return DragProbe::instance.get(); });
    SkillManager::skillID = SkillID::none;
    TagSkillManager::isCloseAllTag = true;
    GameHooks::SetBlockCameraMove = [this](bool on) { blockCameraCalls.push_back(on); };
    SkillHooks::SetHoldToDragCamera = [this](bool on) { holdToDragCalls.push_back(on); };
    SkillHooks::StartTutorial = nullptr;
    skillRoot = scene.createNode("SkillManager");
  }

  void TearDown() override {
    scene.clear();
    routines.clear();
    SkillManagerTable::Bind(kClickSkill, savedClick);
    SkillManagerTable::Bind(kDragSkill, savedDrag);
    SkillManager::skillID = SkillID::none;
    TagSkillManager::isCloseAllTag = true;
    GameHooks::SetBlockCameraMove = nullptr;
    GameHooks::ResetSkill = nullptr;
    CameraManager::IsCloseAllTag = nullptr;
    SkillHooks::SetHoldToDragCamera = nullptr;
    SkillHooks::StartTutorial = nullptr;
    setGameSettings(nullptr);
  }

  // One frame of the loop: input, starts, updates, routines, tweens, late updates,
  // deferred destruction.
  void frame(float dt = 0.01f) {
    input.beginFrame();
    time().beginFrame(dt);
    scene.runStarts();
    scene.runUpdates();
    routines.update();
    tweener.update(time().deltaTime(), time().unscaledDeltaTime());
    scene.runLateUpdates();
    scene.runDestroys();
  }
  void frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

  // A manager as the scene has it: on its own node under "SkillManager", active at load,
  // disableOnStart set. Runs one frame so that it has started (and switched off).
  template <class T>
  T* addManager(SkillManagerCore::SkillType type, const std::string& name = "") {
    Node* n = scene.createNode(name.empty() ? "Manager" : name, skillRoot);
    n->setActive(false);
    T* m = n->addComponent<T>();
    m->disableOnStart = true;
    m->skillType = type;
    n->setActive(true);
    frame();
    return m;
  }

  SkillManager* addSkillManager() {
    auto* m = skillRoot->addComponent<SkillManager>();
    return m;
  }

  // One finger: down at `from`, `holdFrames` frames later up at `to`, moving there in
  // even steps on the frames in between.
  void gesture(Vec2 from, Vec2 to, int holdFrames, float dt = 0.01f) {
    input.injectTouchBegin(0, from);
    frame(dt);
    for (int i = 1; i < holdFrames; ++i) {
      input.injectTouchMove(0, from + (to - from) * (float(i) / holdFrames));
      frame(dt);
    }
    input.injectTouchEnd(0, to);
    frame(dt);
  }
};

}  // namespace skills_test
