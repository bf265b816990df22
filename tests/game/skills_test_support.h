#pragma once
// Shared fixture of the skill framework tests: the engine fixture's frame with injected
// touches; probe managers bound to real skill ids for the length of a
// test (the previous binding is restored afterwards); a registered camera mover whose
// modes the managers set.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/camera/CameraMove.h"
#include "game/core/GameServices.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"
#include "tests/game/engine_fixture.h"

namespace skills_test {

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;

// Counts what the base calls; ReleaseSkill records the pointer at the call.
struct ClickProbe : SkillManagerBase<ClickProbe> {
  int releases = 0;
  std::vector<Vec2> releasedAt;
  int awakes = 0, starts = 0;
  std::vector<std::string> tutorials;  // first-use tutorials started
  using SkillManagerCore::ShowFirstUseTutorial;

 protected:
  void InitInAwake() override { ++awakes; }
  bool StartFirstUseTutorial(const FirstUseTutorial& t) override {
    tutorials.push_back(t.tutorialName);
    return true;
  }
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

struct SkillsFixture : game_test::EngineFixture {
  SettingsStore settings;
  SkillManagerTable::Accessor savedClick = SkillManagerTable::AccessorOf(kClickSkill),
                              savedDrag = SkillManagerTable::AccessorOf(kDragSkill);
  Restore<SkillID> selected{SkillManager::skillID, SkillID::none};
  Restore<bool> tagsClosed{TagSkillManager::isCloseAllTag, true};
  Node* skillRoot = nullptr;
  CameraMove* cameraMove = nullptr;  // registered, its node switched off (no camera to move)

  void SetUp() override {
    setGameSettings(&settings);
    SkillManagerTable::Bind(kClickSkill, []() -> SkillManagerCore* { return ClickProbe::instance.get(); });
    SkillManagerTable::Bind(kDragSkill, []() -> SkillManagerCore* { return DragProbe::instance.get(); });
    Node* rig = scene.createNode("CameraRig");
    cameraMove = rig->addComponent<CameraMove>();
    rig->setActive(false);
    skillRoot = scene.createNode("SkillManager");
  }

  void TearDown() override {
    EngineFixture::TearDown();
    SkillManagerTable::Bind(kClickSkill, savedClick);
    SkillManagerTable::Bind(kDragSkill, savedDrag);
    setGameSettings(nullptr);
  }

  void frame(float dt = 0.01f) { EngineFixture::frame(dt); }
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
