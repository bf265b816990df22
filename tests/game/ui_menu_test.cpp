// The main menu on the real templates: first and second start, the settings panel
// (save, close without saving, the switches), the UI-scale formula, the stars and the
// map preview.
#include "engine/preload/Preloader.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/game/ui_test_support.h"

using namespace ui_test;

namespace {

// textOf needs an existing node with a Text, as get returns null otherwise. scaleOf reads the
// node's own x scale, without that of its parents.
struct MenuTest : UiFixture {
  // The menu's entrance cover has slid away.
  void Start() {
    StartPlayScene();
    seconds(0.8f);
  }
  std::string textOf(const std::string& name) { return get<Text>(name)->text; }
  float scaleOf(const std::string& name) { return find(name)->localScale().x; }
};

// The three points lie on one line from 0.6 to 1.4: (70.3 - 1) / 99 = 0.7, and 0.6 + 0.7 * 0.8 =
// 1.16.
TEST(UIScaleFormula, SettingToFactorAndShownNumbers) {
  struct Case {
    float value, factor;
  } cases[] = {{1, 0.6f}, {70.3f, 1.16f}, {100, 1.4f}};
  for (const Case& c : cases) EXPECT_NEAR(MenuPanelManager::UIScaleFactor(c.value), c.factor, 1e-5f) << c.value;
  EXPECT_EQ(MenuPanelManager::WholeNumberText(60), "60");
  EXPECT_EQ(MenuPanelManager::WholeNumberText(70.3f), "70");
  EXPECT_EQ(MenuPanelManager::WholeNumberText(0.29f * 100.0f), "29");  // 28.999998 as stored
  // Together with the 29 above this rules out both plain truncation, which would show 28 there,
  // and rounding, which would show 100 here.
  EXPECT_EQ(MenuPanelManager::WholeNumberText(99.9f), "99");
}

// With an empty store the menu shows the defaults, and the first Play marks the tutorial as done
// instead of selecting a skill.
TEST_F(MenuTest, FirstStartShowsDefaultsAndRunsTheTutorialPlayOnce) {
  Start();
  EXPECT_TRUE(menu().IsMenuShown());
  EXPECT_FALSE(shown("transferImageInMenu"));
  EXPECT_EQ(textOf("EffectVolumeText"), "60");
  EXPECT_EQ(textOf("ButtonVolumeText"), "60");
  EXPECT_EQ(textOf("UIScaleText"), "70");
  EXPECT_NEAR(scaleOf("ExitButton"), 1.16f, 1e-4f);
  EXPECT_EQ(menu().mapPreviewList.size(), 20u);

  click("PlayButton");
  EXPECT_FALSE(menu().IsMenuShown());
  EXPECT_EQ(lastLoadedMap(), 0);
  EXPECT_EQ(settings.getInt(SaveManager::GBU57_TUTORIAL), 1);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);  // the tutorial plays instead
  EXPECT_FALSE(MenuPanelManager::selectGbuBombInFirstTime);
}

TEST_F(MenuTest, EntranceCoverStaysUntilThePlaySceneIsPreloaded) {
  // Created before the scene loads, so that the scene's start step has a preloader to queue into.
  engine::Preloader preloader;  // not run by this fixture's frames: the test runs it
  StartPlayScene();
  ASSERT_TRUE(preloader.busy()) << "the start step queued what play can reach";
  // In Start the same wait is enough for the cover to leave, so here it is the unfinished preload
  // that holds it.
  seconds(0.8f);
  EXPECT_TRUE(shown("transferImageInMenu")) << "held while the preload runs";
  // Taken before the queue runs, so a complaint about a resource adds a line and breaks the count.
  const size_t before = logs.size();
  while (!preloader.run(100)) frame();
  // Everything queued loads without complaint: one closing line.
  ASSERT_EQ(logs.size(), before + 1) << logs.back();
  EXPECT_EQ(logs.back().rfind("preloaded ", 0), 0u) << logs.back();
  seconds(0.4f);  // the slide takes 0.29 s
  EXPECT_FALSE(shown("transferImageInMenu"));
  EXPECT_FALSE(shown("LoadingProgress"));
}

// The flag that remembers the selection is static and outlives the scene reload, so the second
// Play in the same run selects nothing. The fixture puts the flag back after the test.
TEST_F(MenuTest, LaterStartsPreselectTheGbuOnlyOncePerRun) {
  // Both marks are needed before Start: the game is no longer new and the tutorial has already
  // played.
  SaveManager::SetFirstTimePlayGame();
  settings.setInt(SaveManager::GBU57_TUTORIAL, 1);
  Start();
  click("PlayButton");
  EXPECT_EQ(SkillManager::skillID, SkillID::GBU_57);
  EXPECT_TRUE(MenuPanelManager::selectGbuBombInFirstTime);

  click("HomeButton");
  seconds(0.4f);  // the cover slides in, then the play scene reloads
  EXPECT_EQ(builds, 2);
  // The second build has a new menu; its instance is checked before menu() dereferences it.
  ASSERT_TRUE(MenuPanelManager::instance);
  seconds(0.8f);
  EXPECT_TRUE(menu().IsMenuShown());
  click("PlayButton");
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
}

TEST_F(MenuTest, SaveStoresEverythingScalesTheGameAndEndsOnRealTime) {
  Start();
  std::vector<float> storedVolumesAtEvent;
  MenuPanelManager::onSaveSettingAudioAction.add(this, [&] {
    // Reads the store during the event, not the sliders, which proves that the values are written
    // before the listeners run.
    storedVolumesAtEvent = {settings.getFloat(SaveManager::effect_Volume), settings.getFloat(SaveManager::button_Volume)};
  });
  // The stored default scale already holds at the start.
  Vec2 gridCell = get<GridLayout>("LeftGroup")->getCellSize() / MenuPanelManager::UIScaleFactor(70.3f);

  click("SettingButton");
  ASSERT_TRUE(menu().IsSettingPanelShown());
  // Sliders run from 0 to 1 and the settings to 100, so 0.2 shows as 20 and is stored as 20.
  get<Slider>("EffectVolumeSlider")->setValue(0.2f);
  get<Slider>("ButtonVolumeSlider")->setValue(0.85f);
  EXPECT_EQ(textOf("EffectVolumeText"), "20");
  EXPECT_FLOAT_EQ(AudioSettings::EffectVolumeValue(), 20.0f);  // sounds follow the slider
  click("VideoButton");
  EXPECT_TRUE(shown("VideoPanel"));
  EXPECT_FALSE(shown("AudioPanel"));
  get<Slider>("UIScaleSlider")->setValue(1.0f);
  EXPECT_EQ(textOf("UIScaleText"), "100");
  // The menu's own controls follow the slider at once; the in-game ones are checked after the
  // save.
  EXPECT_NEAR(scaleOf("PlayButton"), 1.4f, 1e-5f);
  click("FireToggle");
  EXPECT_FALSE(MenuPanelManager::fireIsOn);  // at once, before saving
  EXPECT_FALSE(GameManager::fireIsOn());

  time().setTimeScale(0);  // the wait is on real time
  click("SaveSettingButton");
  EXPECT_TRUE(shown("SavingProcessImage"));
  EXPECT_NEAR(settings.getFloat(SaveManager::effect_Volume), 20.0f, 1e-4f);
  EXPECT_NEAR(settings.getFloat(SaveManager::button_Volume), 85.0f, 1e-4f);
  EXPECT_NEAR(settings.getFloat(SaveManager::ui_Scale), 100.0f, 1e-4f);
  // Never touched in this test, yet stored: a save writes all switches, not just the changed ones.
  EXPECT_EQ(settings.getInt(SaveManager::effect_IsOn), 1);
  EXPECT_EQ(settings.getInt(SaveManager::fire_IsOn), 0);
  // Stays empty if the event never fires, so the size is asserted before indexing.
  ASSERT_EQ(storedVolumesAtEvent.size(), 2u);
  EXPECT_NEAR(storedVolumesAtEvent[0], 20.0f, 1e-4f);
  EXPECT_NEAR(scaleOf("ResetMapButton"), 1.4f, 1e-5f);
  EXPECT_NEAR(scaleOf("attackCircleImage"), 1.4f, 1e-5f);
  Vec2 scaled = get<GridLayout>("LeftGroup")->getCellSize();
  // gridCell is the start size divided by the default factor 1.16, which gives the authored size;
  // the new factor applies to that and not to the already scaled cell.
  EXPECT_NEAR(scaled.x, gridCell.x * 1.4f, 1e-3f);
  // The skill bar scales as a whole, as far as the reference screen's width allows.
  EXPECT_GT(scaleOf("SkillBar"), 1.1f);
  EXPECT_LE(scaleOf("SkillBar"), 1.4f);
  // The bar is scaled through its node, so its inner grid keeps its cell size; changing the cells
  // as well would scale them twice.
  EXPECT_NEAR(get<GridLayout>("tag_nature_skill_bt")->getCellSize().y, 96, 1e-3f);

  // The two waits bracket the saving time: the panel is still open after 0.9 s and closed by 1.1
  // s, although the time scale is 0.
  seconds(0.9f);
  EXPECT_TRUE(menu().IsSettingPanelShown());
  seconds(0.2f);
  EXPECT_FALSE(menu().IsSettingPanelShown());
  EXPECT_FALSE(shown("SavingProcessImage"));
  // The event is static and outlives the test, while the listener writes to a local of it.
  MenuPanelManager::onSaveSettingAudioAction.remove(this);
}

TEST_F(MenuTest, TheStoredScaleHoldsInPlayFromTheStart) {
  SaveManager::SetFirstTimePlayGame();
  settings.setFloat(SaveManager::ui_Scale, 1);  // factor 0.6
  Start();
  EXPECT_NEAR(scaleOf("ResetMapButton"), 0.6f, 1e-5f);
  EXPECT_NEAR(scaleOf("SkillBar"), 0.6f, 1e-5f);
  EXPECT_NEAR(scaleOf("ExitButton"), 0.6f, 1e-5f);
  // The grid's cells are scaled once from their authored size, also by a later save.
  const Vec2 atStart = get<GridLayout>("LeftGroup")->getCellSize();
  click("SettingButton");
  click("SaveSettingButton");
  // Scaling the current cells again at this save would leave them at 0.6 * 0.6 = 0.36 of the
  // authored size.
  EXPECT_NEAR(get<GridLayout>("LeftGroup")->getCellSize().x, atStart.x, 1e-3f);
}

TEST_F(MenuTest, CloseWithoutSavingRestoresTheScaleButKeepsSwitchesUntilReopened) {
  Start();
  click("SettingButton");
  click("VideoButton");
  // 0.01 on the slider is setting 1, the smallest, hence factor 0.6.
  get<Slider>("UIScaleSlider")->setValue(0.01f);
  EXPECT_NEAR(scaleOf("SaveSettingButton"), 0.6f, 1e-5f);
  click("EffectToggle");
  EXPECT_FALSE(MenuPanelManager::effectIsOn);
  get<Slider>("EffectVolumeSlider")->setValue(0.1f);

  click("CloseSettingButton");
  EXPECT_FALSE(menu().IsSettingPanelShown());
  // Closing applies the stored 70.3 again, both to the controls and to the slider.
  EXPECT_NEAR(scaleOf("SaveSettingButton"), 1.16f, 1e-4f);
  EXPECT_NEAR(get<Slider>("UIScaleSlider")->value(), 0.703f, 1e-5f);
  EXPECT_FALSE(MenuPanelManager::effectIsOn);                      // kept while closed
  EXPECT_NEAR(get<Slider>("EffectVolumeSlider")->value(), 0.1f, 1e-6f);  // volumes are not reverted
  EXPECT_NEAR(settings.getFloat(SaveManager::ui_Scale), 70.3f, 1e-4f);

  // The unsaved switch was only held in the static flag; opening the panel overwrites it from the
  // store, which still says on.
  click("SettingButton");  // reopening reloads the stored switches
  EXPECT_TRUE(MenuPanelManager::effectIsOn);
  EXPECT_TRUE(get<Toggle>("EffectToggle")->isOn());
}

TEST_F(MenuTest, StarsLightUpToThePressedOneAndChangeNothingElse) {
  Start();
  click("OpenRatePanelButton");
  ASSERT_TRUE(menu().IsRatePanelShown());
  // A copy of the whole store, so a write to any key by the stars would be noticed.
  const auto stored = settings.values();
  click("Star3");
  EXPECT_EQ(menu().LitStars(), (std::vector<bool>{true, true, true, false, false}));
  // Pressing a lower star puts out those above it; the presses do not add up.
  click("Star1");
  EXPECT_EQ(menu().LitStars(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(menu().IsRatePanelShown());
  EXPECT_EQ(settings.values(), stored);
  click("CloseRateUsButton");
  EXPECT_FALSE(menu().IsRatePanelShown());
}

TEST_F(MenuTest, PreviewFollowsTheStoredMapAndClampsOutsideTheList) {
  struct Case {
    int stored;
    // Preview names count from 1, so stored 4 shows Map5. Above the list the last of the 20 is
    // shown, below it the first.
    const char* preview;
  } cases[] = {{4, "Map5"}, {99, "Map20"}, {-3, "Map1"}};
  Start();
  for (const Case& c : cases) {
    settings.setInt(SaveManager::map_Select, c.stored);
    menu().SetMapPreview();
    frame();
    Node* parent = menu().MapPreviewParent.get();
    // Exactly one child: each call has to replace the former preview, not add another beside it.
    ASSERT_EQ(parent->childCount(), 1u) << c.stored;
    EXPECT_EQ(parent->child(0)->name(), c.preview) << c.stored;
  }
}

}  // namespace
