// The in-game UI on the real templates: map change and reset behind the cover (their
// order, the ad gate), home, the hide toggle, Esc and the focus pause.
#include <climits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/MapManager.h"
#include "tests/game/ads_test_support.h"
#include "tests/game/ui_test_support.h"

using namespace ui_test;

namespace {

// Play returns two frames after the press on PlayButton, so a test that needs the screen settled
// runs further time itself. Play also performs the first map load, of index 0 unless another
// selection is stored, and load counts have to allow for it.
struct GameUiTest : UiFixture {
  // Menu built, Play pressed, the map loaded.
  void Play() {
    settings.setInt(SaveManager::TUTORIAL_COMPLETE, 6);  // no first-time hint over the buttons
    StartPlayScene();
    seconds(0.8f);
    click("PlayButton");
  }
  // Works on a hidden cover too, because find also returns inactive nodes; the end position is
  // read that way after the slide out.
  float coverX() { return find("transferImage")->localPosition().x; }
};

// What the world looked like when GameManager.LoadMap began.
struct LoadSnapshot {
  bool taken = false;
  float coverX = 0;
  int soundsPlaying = 0;
  bool pieceAlive = false, skillEnabled = false, chooserShown = false;
  int storedMap = -1;
};

// The load event fires in the middle of a reset, so a snapshot taken there separates what must
// precede the load (cover settled, sounds stopped) from what must follow it (pieces returned,
// skill switched off).
TEST_F(GameUiTest, ResetRunsBehindTheCoverInOrderAndTheCoverLeavesAfterwards) {
  Play();
  AudioManager& audio = *AudioManager::instance.get();
  audio.PlaySound(audioEnum::TimeBomb);
  // Parented under the pool's holder so that returning the pools reaches it. The Ref may become
  // empty or still point to a node marked as destroying; the checks count both as gone.
  Ref<Node> piece(scene.createNode("piece", PoolManager::instance->breakPartHolder()));
  // The probe starts disabled, so it has to be switched on here for the later check that the reset
  // disables it to mean anything.
  SkillManager::instance->ActiveSkill(kProbeSkill);
  ASSERT_TRUE(skillProbe->isActiveAndEnabled());
  frame();

  LoadSnapshot at;
  // The listener writes to locals of this test, so it is removed at the end under the same key,
  // this.
  GameManager::instance->onLoadMapEvent.add(this, [&] {
    at = {true, coverX(), audio.soundList.at(audioEnum::TimeBomb).PlayingCount(), piece && !piece->destroying(),
          skillProbe->isActiveAndEnabled(), false, -1};
  });
  // Differs from the 0 that Play loaded, so a last load of 6 can only come from the reset.
  settings.setInt(SaveManager::map_Select, 6);
  const float width = RectTransform::of(find("transferImage"))->width();
  click("ResetMapButton");
  // The click itself runs two frames, 0.04 s, which is too short for the slide.
  EXPECT_FALSE(at.taken);  // the cover is still sliding in
  seconds(0.3f);
  ASSERT_TRUE(at.taken);
  EXPECT_NEAR(at.coverX, ChangerSceneImage::SETTLE_X, 1e-3f);
  EXPECT_EQ(at.soundsPlaying, 0);  // sounds stopped first
  EXPECT_TRUE(at.pieceAlive);      // pools returned after the load started
  EXPECT_TRUE(at.skillEnabled);    // skill switched off last
  EXPECT_EQ(lastLoadedMap(), 6);
  EXPECT_FALSE(piece && !piece->destroying());  // a broken piece: destroyed
  EXPECT_FALSE(skillProbe->isActiveAndEnabled());

  seconds(0.3f);  // held for 0.4 s
  EXPECT_TRUE(shown("transferImage"));
  EXPECT_NEAR(coverX(), ChangerSceneImage::SETTLE_X, 1e-3f);
  // The rest of the hold and the slide out both fit in this half second; the cover ends hidden,
  // one full width to the right.
  seconds(0.5f);
  EXPECT_FALSE(shown("transferImage"));
  EXPECT_NEAR(coverX(), width, 1e-2f);
  EXPECT_FALSE(ChangerSceneImage::instance->IsCovering());
  GameManager::instance->onLoadMapEvent.remove(this);
}

TEST_F(GameUiTest, ResetAndMapChangePassTheAdGateAndACancelChangesNothing) {
  ads_test::AdsStandIn ads;  // an interstitial ready
  ads.Create(scene);
  ads.LoadAll();
  Play();
  ads_test::AdsStandIn::now = 40;
  auto question = [&] { return find("warringText")->getComponent<engine::Text>()->text; };
  // Counted after Play, so its own load is left out.
  const int loads = loadCount();
  // With an interstitial ready the press only opens the question. Reset and map change share this
  // popup and differ in its text.
  click("ResetMapButton");
  ASSERT_TRUE(shown("warringShowInterPopup"));
  EXPECT_EQ(question(), "Do you want to reset curren map ?");
  click("closeWarringButton");
  EXPECT_FALSE(shown("warringShowInterPopup"));
  click("ChangerMapButton");
  click("MapButton4");
  EXPECT_EQ(question(), "Do you want to change map ?");
  // Longer than a whole pass of the cover, so a load that had been started by either request would
  // show up in the count.
  seconds(1.2f);
  EXPECT_EQ(loadCount(), loads);  // nothing confirmed: the map stays
  EXPECT_EQ(settings.getInt(SaveManager::map_Select), 0);
  EXPECT_TRUE(ads.kit.showingUnit().empty());

  click("confirmChangerItemButton");
  seconds(0.3f);
  // Exactly one more load: the cancelled reset does not come along with the confirmed map change.
  // Button names count from 1 and map indices from 0, so MapButton4 loads 3.
  EXPECT_EQ(loadCount(), loads + 1);
  EXPECT_EQ(lastLoadedMap(), 3);
  EXPECT_FALSE(ads.kit.showingUnit().empty());
}

TEST_F(GameUiTest, AStoredSelectionOutsideTheMapsLoadsTheSameBuiltInMapFromPlayAndReset) {
  // An out-of-range selection means the first map, as the settings check at start reads
  // it: in Play and in the in-game reset alike.
  const struct {
    // MAX_MAP_INDEX is an exclusive bound: the value itself falls back to 0, while one less is
    // still a real map, 19.
    int stored, loaded;
  } cases[] = {{-3, 0}, {MapManager::MAX_MAP_INDEX, 0}, {INT_MAX, 0}, {7, 7}, {MapManager::MAX_MAP_INDEX - 1, 19}};
  Play();
  for (const auto& c : cases) {
    // Written straight into the store, since the chooser's buttons offer only existing maps.
    settings.setInt(SaveManager::map_Select, c.stored);
    click("ResetMapButton");
    seconds(1.2f);
    EXPECT_EQ(lastLoadedMap(), c.loaded) << "reset " << c.stored;
  }
  // Play reads the selection the same way.
  settings.setInt(SaveManager::map_Select, INT_MAX);
  // Called directly because the menu is hidden during play and click refuses hidden nodes. The
  // last reset loaded 19, so the 0 must come from this call.
  menu().OnButtonPlay();
  EXPECT_EQ(lastLoadedMap(), 0);
}

TEST_F(GameUiTest, TheEditorsButtonsClickWhileTheWorldIsFrozen) {
  Play();
  AudioManager& audio = *AudioManager::instance.get();
  seconds(0.5f);
  // Taking the clips also empties the list, so the counts below begin at zero and each one covers
  // a single press.
  audio.TakeStartedClips();
  auto clicks = [&] {
    int n = 0;
    for (const auto& r : audio.TakeStartedClips()) n += r.clip == audioEnum::ClickButton;
    return n;
  };
  click("setUpBlockButton");
  ASSERT_EQ(time().timeScale(), 0.0f);
  EXPECT_EQ(clicks(), 1);
  seconds(0.3f);
  click("closeSetBlockButton");
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(time().timeScale(), 1.0f);
}

// Follows one choice through the store: the chooser writes it, the reloaded menu previews it, and
// Play loads it.
TEST_F(GameUiTest, ChosenMapIsStoredAndTheNextPlayAfterHomeLoadsIt) {
  Play();
  click("ChangerMapButton");
  ASSERT_TRUE(ui().IsChangerMapPanelShown());
  EXPECT_TRUE(find("MapButton1")->find("Selected")->activeSelf());
  click("MapButton4");
  seconds(0.3f);
  EXPECT_EQ(settings.getInt(SaveManager::map_Select), 3);
  EXPECT_EQ(lastLoadedMap(), 3);
  EXPECT_FALSE(ui().IsChangerMapPanelShown());
  seconds(0.8f);

  click("HomeButton");
  EXPECT_TRUE(ChangerSceneImage::instance->IsCovering());
  seconds(0.4f);
  // The first build came from StartPlayScene; the second shows that Home reloads the scene once
  // the cover is in.
  EXPECT_EQ(builds, 2);
  seconds(0.8f);
  // The reload creates a new menu, so the instance is checked before menu() dereferences it.
  ASSERT_TRUE(MenuPanelManager::instance);
  EXPECT_EQ(menu().MapPreviewParent->child(0)->name(), "Map4");
  click("PlayButton");
  EXPECT_EQ(lastLoadedMap(), 3);
}

TEST_F(GameUiTest, HideToggleHidesAndShowsTheSameSevenNodes) {
  Play();
  std::vector<Node*> nodes;
  for (const std::string& name : UIManager::HideUINames()) {
    // Searched below the in-game root only, because the menu has a SettingButton of its own that a
    // search of the whole scene could return. The pointers are kept so both presses are checked on
    // the same nodes.
    Node* n = HelperFuction::FindFirstChildWithName(ui().mainUIInGame.get(), name);
    ASSERT_NE(n, nullptr) << name;
    nodes.push_back(n);
  }
  EXPECT_EQ(nodes.size(), 7u);
  click("HideUIButton");
  EXPECT_TRUE(ui().IsUIHidden());
  for (Node* n : nodes) EXPECT_FALSE(n->activeSelf()) << n->name();
  EXPECT_TRUE(shown("setUpBlockButton"));
  EXPECT_TRUE(shown("Off"));
  EXPECT_FALSE(shown("On"));
  EXPECT_TRUE(menu().SettingPanel);  // the menu's own settings button is not the HUD's
  // activeSelf, not activeInHierarchy: the menu around the button is hidden during play, which
  // would make the latter false in any case.
  EXPECT_TRUE(HelperFuction::FindFirstChildWithName(menu().node(), "SettingButton")->activeSelf());

  click("HideUIButton");
  EXPECT_FALSE(ui().IsUIHidden());
  for (Node* n : nodes) EXPECT_TRUE(n->activeSelf()) << n->name();
}

TEST_F(GameUiTest, EscClosesTheTopPanelFirstThenGoesHome) {
  Play();
  click("ChangerMapButton");
  key(SDLK_ESCAPE);
  EXPECT_FALSE(ui().IsChangerMapPanelShown());

  // The HUD opens a panel that belongs to the menu, so Esc has to consider the panels of both
  // managers.
  ui().OnButtonSetting();  // the HUD's settings button
  frame();
  EXPECT_TRUE(menu().IsSettingPanelShown());
  key(SDLK_ESCAPE);
  EXPECT_FALSE(menu().IsSettingPanelShown());

  click("setUpBlockButton");
  EXPECT_TRUE(SetBlockManager::instance->isOpen());
  key(SDLK_ESCAPE);
  EXPECT_FALSE(SetBlockManager::instance->isOpen());
  EXPECT_TRUE(shown("mainUIInGame"));

  // Still one build: the presses so far each closed a panel and none of them went home.
  EXPECT_EQ(builds, 1);
  key(SDLK_ESCAPE);
  seconds(0.4f);
  EXPECT_EQ(builds, 2);
  seconds(0.8f);
  key(SDLK_ESCAPE);  // on the menu with nothing open: stays
  seconds(0.4f);
  EXPECT_EQ(builds, 2);
}

TEST_F(GameUiTest, LosingFocusPausesTheWorldAndKeepsTheEditorFrozenOnReturn) {
  Play();
  // No frame runs between the broadcast and the check, so the scale has to change within the call
  // itself.
  scene.broadcastPause(true);
  EXPECT_EQ(time().timeScale(), 0.0f);
  scene.broadcastPause(false);
  EXPECT_EQ(time().timeScale(), 1.0f);

  click("setUpBlockButton");
  scene.broadcastPause(true);
  // Regaining focus must not simply set the scale to 1, or the world would start running behind
  // the open editor.
  scene.broadcastPause(false);
  EXPECT_EQ(time().timeScale(), 0.0f);
}

}  // namespace
