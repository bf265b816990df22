// Undo of skill uses in play, by the window's input path: Ctrl+Z as SDL key events, the
// HUD's undo button as a touch, the skill used by taps.
#include <SDL.h>

#include "engine/replay/Rewind.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/skills/SkillManager.h"
#include "game/ui/TimeControl.h"
#include "tests/game/engine_fixture.h"

namespace {

using namespace Dovrel::Kestrune;

class UndoTest : public game_test::PlaySceneFixture {
 public:
  void SetUp() override {
    tutorialSeen = true;
    PlaySceneFixture::SetUp();
    seconds(0.8f);  // the menu in
    press("PlayButton");
    seconds(1.5f);  // the cover gone
    GameManager::instance->LoadMap(0);  // the checkpoint, with nothing picked
    frames(90);  // the map built, the camera at its left edge
    // Picked as the scenario runner's selectSkill does: a call kept with the input.
    auto pick = [] { SkillManager::instance->ActiveSkill(SkillID::GBU_57); };
    pick();
    rewind().recordCall(pick);
    frames(2);
    ASSERT_EQ(SkillManager::skillID, SkillID::GBU_57);
  }

  engine::Rewind& rewind() { return engine->rewind(); }

  // A tap off the UI: the selected skill is used there.
  void tap(engine::Vec2 at = {910, 600}) {
    input.injectTouchBegin(0, at);
    frame();
    input.injectTouchEnd(0, at);
    frame();
  }
  void key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    input.handleEvent(e);
  }
  void ctrlZ() {
    key(SDLK_LCTRL, true);
    key(SDLK_z, true);
    frame();
    key(SDLK_z, false);
    key(SDLK_LCTRL, false);
    frame();
  }
  // Frames until an undo has played (a bounded number).
  void settle() {
    for (int i = 0; i < 1000 && rewind().busy(); ++i) frame();
    ASSERT_FALSE(rewind().busy());
  }
  bool undoButtonOn() { return find("UndoButton")->getComponent<engine::Button>()->interactable; }
  int liveSkillObjects() {
    int n = 0;
    for (engine::Node* c : PoolManager::instance->skillObjHolder()->children()) n += c->activeSelf();
    return n;
  }
};

TEST_F(UndoTest, WithNothingKeptTheButtonIsGreyedAndCtrlZOnlyLogs) {
  EXPECT_FALSE(undoButtonOn());
  ctrlZ();
  EXPECT_FALSE(rewind().busy());
  EXPECT_EQ(logsWith("nothing to undo"), 1);
}

TEST_F(UndoTest, CtrlZAndThenTheButtonTakeBackTheLastUsesOneAtATime) {
  tap({700, 600});
  frames(30);
  const int afterFirst = liveSkillObjects();
  tap({1100, 600});
  frames(30);
  ASSERT_EQ(rewind().uses().size(), 2u);
  EXPECT_TRUE(undoButtonOn());
  EXPECT_GT(liveSkillObjects(), afterFirst);
  const std::uint64_t secondAt = rewind().uses()[1].frame;

  ctrlZ();
  EXPECT_TRUE(rewind().busy());
  settle();
  ASSERT_EQ(rewind().uses().size(), 1u);
  EXPECT_EQ(rewind().framesKept(), secondAt);  // back to just before the second tap
  EXPECT_EQ(liveSkillObjects(), afterFirst);
  EXPECT_EQ(logsWith("undone"), 1);

  press("UndoButton");
  settle();
  EXPECT_TRUE(rewind().uses().empty());
  EXPECT_EQ(liveSkillObjects(), 0);
  EXPECT_FALSE(undoButtonOn());
  // Play goes on from there: a new use is kept again.
  tap();
  EXPECT_EQ(rewind().uses().size(), 1u);
}

TEST_F(UndoTest, ElevenUsesKeepTheLastTen) {
  for (int i = 0; i < 11; ++i) {
    tap({600.f + 40.f * static_cast<float>(i), 600});
    frames(5);
  }
  ASSERT_EQ(rewind().uses().size(), engine::Rewind::kMaxUses);
  for (const engine::Rewind::Use& u : rewind().uses()) EXPECT_EQ(u.name, "GBU_57");
  // The first tap's use went: the oldest kept is the second tap's, 7 frames later.
  EXPECT_GT(rewind().uses().front().frame, 7u);
}

TEST_F(UndoTest, AMapResetLeavesNothingToUndo) {
  tap();
  ASSERT_TRUE(rewind().canUndo());
  GameManager::instance->LoadMap(0);
  frame();
  EXPECT_FALSE(rewind().canUndo());
  EXPECT_FALSE(undoButtonOn());
}

TEST_F(UndoTest, APausedWorldCanBeUndoneAndPlaysOnUnpaused) {
  tap();
  frames(20);
  key(SDLK_SPACE, true);
  frame();
  key(SDLK_SPACE, false);
  frame();
  ASSERT_TRUE(TimeControl::instance->IsPaused());
  ASSERT_EQ(engine::time().timeScale(), 0.f);
  ctrlZ();
  settle();
  EXPECT_TRUE(rewind().uses().empty());
  EXPECT_EQ(liveSkillObjects(), 0);
  // The pause came after the use: it went with it.
  frame();
  EXPECT_FALSE(TimeControl::instance->IsPaused());
  EXPECT_EQ(engine::time().timeScale(), 1.f);
}

}  // namespace
