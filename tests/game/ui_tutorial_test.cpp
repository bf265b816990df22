// The first-time hints on the real play scene: the first Play's GBU-57 hint followed
// through as a player does it, each skill's hint on its first activation only, the
// stored counter, no panel once all six have run, and a second start on the same data.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ThickLine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/map/SetBlockManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/CruiseMissileManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/TimeControl.h"
#include "game/ui/UIScenarioState.h"
#include "game/ui/tutorial/TutorialManager.h"
#include "tests/game/engine_fixture.h"

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;
using Hint = TutorialManager::Hint;

namespace {

struct TutorialTest : game_test::PlaySceneFixture {
  Restore<SkillID> selected{SkillManager::skillID, SkillID::none};
  Restore<bool> tagsClosed{TagSkillManager::isCloseAllTag, true};
  Restore<bool> gbuSelected{MenuPanelManager::selectGbuBombInFirstTime, false};

  SettingsStore& store() { return gameSettings(); }
  TutorialManager* tutorial() { return TutorialManager::instance.get(); }
  Hint hint() { return tutorial() ? tutorial()->activeHint() : Hint::none; }
  int completed() { return store().getInt(SaveManager::TUTORIAL_COMPLETE); }
  Vec2 screenCentre() { return UiSystem::current().screenSize() * 0.5f; }

  void play() {
    seconds(1.5f);  // the menu's cover slides away
    press("PlayButton");
    seconds(1.0f);
  }
  void tap(Vec2 px) {
    input.injectTouchBegin(0, px);
    frame();
    input.injectTouchEnd(0, px);
    frame();
  }
  void select(SkillID id) {
    SkillManager::instance->ActiveSkill(id);
    frame();
  }
  // The next start of the program on the same data: the play scene loads again.
  void restart() {
    store().flush();
    scene.loadScene(kPlayScene);
    frame();
    seconds(0.1f);
  }
  // Follows the first hint as the player does: the tag, the bomb, a tap on the map.
  void followGbuHint() {
    press("CaterogyExplosivesFake");
    press("GBU57SkillButtonFake");
    tap(screenCentre());
    frame();
  }
  int liveSkillObjects() {
    int n = 0;
    for (Node* c : PoolManager::instance->skillObjHolder()->children()) n += c->activeSelf();
    return n;
  }
};

}  // namespace

TEST_F(TutorialTest, FirstPlayShowsTheGbuHintAndFollowingItDropsTheBomb) {
  ASSERT_NE(tutorial(), nullptr) << "a fresh data folder creates the panel";
  seconds(0.2f);
  EXPECT_FALSE(shown("StartTutorialPanel")) << "hidden until Play";
  EXPECT_TRUE(find("CaterogyExplosivesFake")) << "the fakes are made while the menu is up";
  play();
  EXPECT_EQ(hint(), Hint::GBU57);
  EXPECT_EQ(tutorial()->step(), 1);
  EXPECT_EQ(completed(), 1);
  EXPECT_TRUE(shown("CaterogyExplosivesFake"));
  EXPECT_TRUE(shown("handT"));
  // The overlay holds the world and the real buttons until the fake is pressed.
  EXPECT_TRUE(UiSystem::current().isOverUi(screenCentre()));
  tap(screenCentre());
  EXPECT_EQ(hint(), Hint::GBU57);

  press("CaterogyExplosivesFake");
  EXPECT_EQ(tutorial()->step(), 2);
  EXPECT_EQ(TagSkillManager::instance->currenTagSelect, 0);
  EXPECT_FALSE(shown("CaterogyExplosivesFake"));
  EXPECT_TRUE(shown("GBU57SkillButtonFake"));

  press("GBU57SkillButtonFake");
  EXPECT_EQ(tutorial()->step(), 3);
  EXPECT_EQ(SkillManager::skillID, SkillID::GBU_57);
  EXPECT_FALSE(UiSystem::current().isOverUi(screenCentre())) << "the tap on the map goes through";
  const int before = liveSkillObjects();
  tap(screenCentre());
  frame();
  EXPECT_EQ(hint(), Hint::none);
  EXPECT_FALSE(shown("StartTutorialPanel"));
  EXPECT_FALSE(shown("handT"));
  EXPECT_EQ(liveSkillObjects(), before + 1) << "the tap dropped the GBU-57";
  EXPECT_EQ(completed(), 1);
}

TEST_F(TutorialTest, EachSkillShowsItsHintOnItsFirstActivationOnly) {
  play();
  followGbuHint();
  struct Case {
    SkillID skill;
    Hint hint;
    const char* key;
  } cases[] = {
      {SkillID::CruiseMissile, Hint::CruiseMissile, "CruiseMissileActiveFirstTime"},
      {SkillID::C4, Hint::C4Bomb, "C4ActiveFirstTime"},
      {SkillID::A10Warthog, Hint::A10Warthog, "A10WarthogActiveFirstTime"},
      {SkillID::Meteorite, Hint::Meteor, "MeteoriteActiveFirstTime"},
      {SkillID::Teleport, Hint::TeleportGate, "TeleportActiveFirstTime"},
  };
  int count = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.skill));
    select(c.skill);
    EXPECT_EQ(hint(), c.hint);
    EXPECT_EQ(completed(), ++count);
    EXPECT_EQ(store().getInt(c.key), 1);
    EXPECT_TRUE(shown("darkPanel"));
    seconds(2.5f);  // the hand at work
    EXPECT_TRUE(shown("handT"));
    const int objects = liveSkillObjects();
    tap(screenCentre());  // the first tap ends the hint and does not reach the skill
    if (c.hint == Hint::C4Bomb) {
      // The demonstration charges are placed; the hint ends with the fake trigger.
      EXPECT_EQ(hint(), Hint::C4Bomb);
      EXPECT_EQ(tutorial()->step(), 2);
      EXPECT_TRUE(shown("fakeSkillButton"));
      const bool placed = !C4Manager::instance->bombActiving.empty();
      press("fakeSkillButton");
      EXPECT_TRUE(placed) << "the demonstration charges are real";
      if (placed) EXPECT_TRUE(C4Manager::instance->inExplodeChain) << "the fake trigger fires the real charges";
    } else {
      EXPECT_EQ(liveSkillObjects(), objects);
    }
    EXPECT_EQ(hint(), Hint::none);
    EXPECT_FALSE(shown("StartTutorialPanel"));
    if (c.hint == Hint::CruiseMissile) {
      EXPECT_EQ(CruiseMissileManager::instance->pathLine->pointCount(), 0) << "the demonstration path is cleared";
    }
    select(c.skill);  // deselect
    select(c.skill);  // and again: no second hint
    EXPECT_EQ(hint(), Hint::none);
    EXPECT_EQ(completed(), count);
    seconds(3);  // the charges' chain and the hand's tweens run out
  }
  EXPECT_TRUE(TutorialManager::IsCompleteAllTutorial());
}

TEST_F(TutorialTest, TheHandGoesOnMovingWhileTheWorldIsPausedOrSlowed) {
  play();
  followGbuHint();
  ASSERT_NE(TimeControl::instance.get(), nullptr);
  select(SkillID::Meteorite);  // a drag gesture: the hand travels and presses
  ASSERT_EQ(hint(), Hint::Meteor);
  Node* hand = find("handT");
  Node* picture = find("handImage");
  ASSERT_TRUE(hand && picture);
  for (int speed : {-1, 0}) {  // paused, then at 0.25x
    SCOPED_TRACE(speed < 0 ? "paused" : "0.25x");
    if (speed < 0) TimeControl::instance->SetPaused(true);
    else {
      TimeControl::instance->SetPaused(false);
      TimeControl::instance->SetSpeedIndex(speed);
    }
    frame();
    ASSERT_EQ(engine::time().timeScale(), speed < 0 ? 0.f : 0.25f);
    float travelled = 0, lowestScale = 1;
    auto at = [hand] { return RectTransform::of(hand)->worldPosition(); };
    Vec2 last = at();
    for (int i = 0; i < 180; ++i) {  // 3 s
      frame();
      travelled += Vec2::distance(at(), last);
      last = at();
      lowestScale = std::min(lowestScale, picture->localScale().y);
    }
    EXPECT_GT(travelled, 100) << "the hand drags across the screen";
    EXPECT_LT(lowestScale, 0.9f) << "and presses";
  }
  TimeControl::instance->SetSpeedIndex(2);
}

TEST_F(TutorialTest, AfterSixHintsThePanelIsNotCreatedAndFirstActivationsShowNothing) {
  store().setInt(SaveManager::TUTORIAL_COMPLETE, 5);
  restart();
  EXPECT_NE(tutorial(), nullptr) << "five is not all";
  store().setInt(SaveManager::TUTORIAL_COMPLETE, 6);
  restart();
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_EQ(find("StartTutorialPanel"), nullptr);
  play();
  EXPECT_EQ(store().getInt(SaveManager::GBU57_TUTORIAL), 1);
  select(SkillID::Teleport);
  EXPECT_EQ(store().getInt("TeleportActiveFirstTime"), 1) << "the key is stored all the same";
  EXPECT_EQ(completed(), 6);
  EXPECT_TRUE(SkillManagerTable::Get(SkillID::Teleport)->isActiveAndEnabled());
}

TEST_F(TutorialTest, ASecondStartKeepsTheCountAndAnUnreadableCountStartsAfresh) {
  play();
  followGbuHint();
  restart();  // the same data folder: Play now pre-selects the bomb instead
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_EQ(completed(), 1);
  play();
  EXPECT_EQ(hint(), Hint::none);
  EXPECT_EQ(SkillManager::skillID, SkillID::GBU_57);

  store().setString(SaveManager::TUTORIAL_COMPLETE, "six");
  restart();
  EXPECT_GE(logsWith("\"tutorialComplete\" holds"), 1);
  EXPECT_EQ(completed(), 0);
  EXPECT_NE(tutorial(), nullptr) << "the game goes on with the hints still to come";
  EXPECT_EQ(store().getInt(SaveManager::GBU57_TUTORIAL), 1) << "the other markers are kept";
}

// The editor's scenario step presses the HUD button: while the first hint's overlay
// covers it, the step says so instead of pressing the overlay and reporting success.
TEST_F(TutorialTest, TheEditorStepReportsItsButtonCoveredByAHint) {
  play();
  ASSERT_EQ(hint(), Hint::GBU57);
  EXPECT_EQ(PressEditorButton(true), "\"setUpBlockButton\" is covered by \"darkPanel\"");
  seconds(0.2f);
  EXPECT_FALSE(SetBlockManager::instance->isOpen());
  followGbuHint();
  seconds(0.5f);
  EXPECT_EQ(PressEditorButton(true), "");
  seconds(0.2f);
  EXPECT_TRUE(SetBlockManager::instance->isOpen());
  EXPECT_EQ(PressEditorButton(false), "");
  seconds(0.2f);
  EXPECT_FALSE(SetBlockManager::instance->isOpen());
}
