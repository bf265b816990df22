// The ad manager on the stand-in kit: the interstitial gate and its popup, the 90 s
// spacing shared with app-open ads, load retries, the resume rule, revenue reports and
// the ad settings file.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/WarringShowInterPopup.h"
#include "tests/game/ads_test_support.h"

using namespace QVRFramework;
using ads_test::AdsStandIn;
using engine::AdFormat;
using engine::Node;

namespace {

// These must match the ids in the loaded ad settings, since the tests compare them with the unit
// the kit reports as showing.
const std::string kInterUnit = "android-interstitial-general";
const std::string kOpenAppUnit = "android-openapp-general";

// Tests call Start themselves because the kit's options differ between them. The scene owns the
// popup node, and the gated step only counts, so a test can see whether and when it ran.
struct AdsFixture : ::testing::Test {
  engine::Scene scene;
  engine::RoutineScheduler routines;
  std::unique_ptr<AdsStandIn> ads;
  Node* popupNode = nullptr;
  int steps = 0;

  void SetUp() override { engine::registerUiComponents(); }
  // The scene is emptied while the kit still exists. The gate test also calls this by hand after
  // each case, so it must allow a second run with nothing left.
  void TearDown() override {
    scene.clear();
    ads.reset();
  }

  // The manager on a kit with `options`, the kit's pause and resume reaching the scene
  // as the engine passes them on, and the popup from its template.
  void Start(engine::AdKitOptions options = {}) {
    ads = std::make_unique<AdsStandIn>(options);
    // Connected before the manager is created, so that no pause or resume from the kit is missed.
    ads->kit.onPause.push_back([this] { scene.broadcastPause(true); });
    ads->kit.onResume.push_back([this] { scene.broadcastPause(false); });
    ads->Create(scene);
    scene.runStarts();  // live from here: pause and resume reach it
    Node* ui = scene.createNode("UIRoot");
    ui->addComponent<engine::Canvas>();
    const engine::Template* t = engine::Template::load("UIResources/WarringShowInterPopup");
    ASSERT_NE(t, nullptr);
    popupNode = engine::instantiate(t, ui);
    // The first loads have ended by the time Start returns: the retry test finds one failed
    // attempt right away.
    ads->LoadAll();
  }
  void Gate(const std::string& message = "Do you want to change map ?") {
    AdsMgr::InterstitialGate(popupNode, message, [this] { ++steps; });
  }
  bool popupShown() const { return popupNode->activeInHierarchy(); }
  // Invokes the button directly, so neither layout nor pointer input is involved.
  void Press(const char* name) { popupNode->find(name)->getComponent<engine::Button>()->invoke(); }
};

}  // namespace

// Each case sets the time of the last full-screen ad and the current time, then opens the gate
// once. The gate must either show the popup and hold the step back or run the step at once, never
// both.
TEST_F(AdsFixture, GateAsksOnlyAfter30sWhenTheSpacingIsOverAndAnInterstitialIsReady) {
  struct Case {
    const char* what;
    bool neverReady;
    float lastFullScreen;  // game time of the last interstitial or app-open ad
    float now;
    bool asks;
  };
  const float never = MediationAds::NEVER;
  // The limit itself does not count: an ad at 100 still blocks at 190, and 190.5 is the first time
  // tested that asks.
  for (const Case& c : {Case{"first 30 s of the run", false, never, 29.5f, false},
                        Case{"after 30 s, nothing shown yet", false, never, 31, true},
                        Case{"no interstitial ever ready", true, never, 500, false},
                        Case{"90 s after an interstitial at 100", false, 100, 190, false},
                        Case{"just over 90 s after it", false, 100, 190.5f, true},
                        Case{"an app-open ad at 150 moved it", false, 150, 239.5f, false},
                        Case{"just over 90 s after the app-open ad", false, 150, 240.5f, true}}) {
    SCOPED_TRACE(c.what);
    engine::AdKitOptions o;
    o.neverReady = c.neverReady;
    Start(o);
    // Set after Start, because these times are shared statics and the manager is rebuilt for each
    // case.
    MediationAds::lastTimeShowInter = c.lastFullScreen;
    AdsStandIn::now = c.now;
    steps = 0;
    Gate();
    EXPECT_EQ(popupShown(), c.asks);
    EXPECT_EQ(steps, c.asks ? 0 : 1);  // without the popup the step runs at once
    // Asking is not showing: no ad may start before the player confirms.
    EXPECT_TRUE(ads->kit.showingUnit().empty());
    // Ends the case by hand so that the next Start finds an empty scene and builds a new kit.
    TearDown();
  }
}

TEST_F(AdsFixture, ConfirmRunsTheStepThenShowsOneInterstitialAndCancelDropsTheStep) {
  Start();
  // Past the first 30 seconds, with no full-screen ad shown yet, so the gate asks.
  AdsStandIn::now = 40;
  Gate("Do you want to reset curren map ?");
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(popupNode->find("warringText")->getComponent<engine::Text>()->text, "Do you want to reset curren map ?");
  Press("closeWarringButton");
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(ads->kit.showingUnit().empty());

  // Starts as true, so the check below also fails if the step never runs.
  bool adDuringStep = true;
  // Calls the gate directly because this step has to look at the kit while it is running.
  AdsMgr::InterstitialGate(popupNode, "Do you want to change map ?", [&] {
    ++steps;
    adDuringStep = !ads->kit.showingUnit().empty();
  });
  Press("confirmChangerItemButton");
  EXPECT_FALSE(adDuringStep);  // the step first, then the ad
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(ads->kit.showingUnit(), kInterUnit);
  // Set as the ad shows, so that the resume after it is not taken for a return from outside.
  EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::ShowAds);
  EXPECT_FLOAT_EQ(MediationAds::lastTimeShowInter, 40);

  // A second request right after shows nothing more, even with a new ad ready.
  ads->Run(0.5);
  ads->kit.closeShowing();
  ads->Run(2);
  // Makes sure that an ad is ready, so that the refusal below can only come from the spacing.
  ASSERT_TRUE(ads->interReady());
  ads->mgr->ShowAds(AdsNetwork::Mediation, AdsType::Interstitial, AdditionAdsType::General);
  EXPECT_TRUE(ads->kit.showingUnit().empty());
  // Inside the spacing the gate does not ask and runs the step at once, which takes the count from
  // 1 to 2.
  Gate();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(steps, 2);
}

// Every load fails until the options change, and the loop notes the planned wait each time the
// attempt count moves. The rewarded ad retries alongside on its own count.
TEST_F(AdsFixture, FailedLoadsRetryAfterDoublingWaitsUpTo64sAndASuccessResetsTheCount) {
  for (auto [attempts, wait] : {std::pair{1, 2.0f}, {2, 4.0f}, {5, 32.0f}, {6, 64.0f}, {9, 64.0f}})
    EXPECT_FLOAT_EQ(MediationAds::RetryDelay(attempts), wait) << attempts;

  engine::AdKitOptions o;
  o.failLoads = true;
  Start(o);
  // Each failure: the count goes up and the next load waits 2^min(6, n) game seconds.
  std::vector<float> waits;
  int seen = ads->ads().interstitialRetryAttempt;
  EXPECT_EQ(seen, 1);
  waits.push_back(ads->ads().interstitialRetryAt() - AdsStandIn::now);
  while (waits.size() < 8) {
    // A quarter second is exact in binary, so adding it up brings no rounding into the exact
    // comparison of the waits.
    ads->Run(0.25);
    if (ads->ads().interstitialRetryAttempt != seen) {
      seen = ads->ads().interstitialRetryAttempt;
      waits.push_back(ads->ads().interstitialRetryAt() - AdsStandIn::now);
    }
  }
  EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
  EXPECT_EQ(ads->ads().rewardedRetryAttempt, 8);
  EXPECT_FALSE(ads->interReady());

  o.failLoads = false;
  ads->kit.setOptions(o);
  // The last planned wait is 64 s; the rest leaves time for the load itself.
  ads->Run(66);
  EXPECT_TRUE(ads->interReady());
  EXPECT_EQ(ads->ads().interstitialRetryAttempt, 0);
  EXPECT_EQ(ads->ads().rewardedRetryAttempt, 0);
}

// The manager remembers why the game was left and uses that once: the resume that skips the
// app-open ad also clears the cause. Without the clearing, the ordinary return at the end would be
// skipped too.
TEST_F(AdsFixture, ResumeShowsAnAppOpenAdOnlyWhenThePlayerDidNotLeaveForAnAd) {
  Start();
  AdsStandIn::now = 50;
  // Back from an interstitial: no app-open ad.
  Gate();
  Press("confirmChangerItemButton");
  ads->Run(0.5);
  ads->kit.closeShowing();
  ads->Run(0.5);  // the kit's resume reaches the manager
  EXPECT_TRUE(ads->kit.showingUnit().empty());
  EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::None);

  // Back from a banner click: none either.
  ads->mgr->ShowAds(AdsNetwork::Mediation, AdsType::Banner, AdditionAdsType::General);
  ads->Run(0.5);
  ASSERT_TRUE(ads->kit.bannerVisible());
  ads->kit.clickBanner();
  ads->Run(0.25);
  // The click alone records the cause, before the game is paused.
  EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::ShowAds);
  // Stands for leaving to the advertiser's page and coming back.
  scene.broadcastPause(true);
  scene.broadcastPause(false);
  EXPECT_TRUE(ads->kit.showingUnit().empty());
  EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::None);

  // Back from anything else: the app-open ad, which restarts the interstitial spacing.
  AdsStandIn::now = 70;
  // Only 20 s have passed since the interstitial at 50, so the 90 s spacing does not hold back an
  // app-open ad.
  scene.broadcastPause(true);
  scene.broadcastPause(false);
  EXPECT_EQ(ads->kit.showingUnit(), kOpenAppUnit);
  EXPECT_FLOAT_EQ(MediationAds::lastTimeShowInter, 70);
  ads->Run(0.5);
  ads->kit.closeShowing();
  ads->Run(2);  // its close brought the next app-open ad
  EXPECT_TRUE(ads->mgr->CheckAdsLoaded(AdsNetwork::Mediation, AdsType::OpenApp, AdditionAdsType::General));
}

// A resume with nothing to show must start one load. Failures are counted because, with failing
// loads, each attempt ends in exactly one.
TEST_F(AdsFixture, ResumeWithoutAReadyAppOpenAdStartsLoadingOne) {
  engine::AdKitOptions o;
  o.failLoads = true;  // app-open loads are not retried by themselves
  Start(o);
  int failures = 0;
  ads->kit.appOpen.loadFailed.push_back([&](const std::string&, engine::AdErrorCode) { ++failures; });
  // A quiet stretch first: any load made without a resume would show up in the count.
  ads->Run(5);
  EXPECT_EQ(failures, 0);  // the start-up load failed before the counter was added
  scene.broadcastPause(true);
  scene.broadcastPause(false);
  EXPECT_TRUE(ads->kit.showingUnit().empty());
  ads->Run(1.5);
  EXPECT_EQ(failures, 1);
}

// The local log is read back as JSON lines, so both the order of the reports and the order of
// their fields can be checked.
TEST_F(AdsFixture, EveryPaidImpressionIsReportedOnceToAnalyticsAndAttribution) {
  Start();
  AdsStandIn::now = 35;
  ads->mgr->ShowAds(AdsNetwork::Mediation, AdsType::Interstitial, AdditionAdsType::General);
  int rewards = 0;
  ads->Run(0.5);
  ads->kit.closeShowing();
  ads->Run(0.5);
  // Shown about a second after the interstitial, so rewarded ads are not held back by the spacing.
  ads->mgr->ShowAds(AdsNetwork::Mediation, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
  ads->Run(0.5);
  ads->kit.closeShowing();
  ads->Run(0.5);
  EXPECT_EQ(rewards, 1);
  // An impression of another unit of the same kit is not the game's.
  ads->kit.load(AdFormat::Interstitial, "someone-else");
  // Gives the foreign unit time to load, so that it really is shown and paid by the kit.
  ads->Run(2);
  ads->kit.show(AdFormat::Interstitial, "someone-else");
  ads->Run(0.5);

  std::vector<nlohmann::ordered_json> lines = ads->LogLines();
  // EnterGame, then one analytics and one attribution line for each of the two paid ads; the
  // foreign unit adds none.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["kit"], "analytics");
  EXPECT_EQ(lines[0]["event"], "EnterGame");
  EXPECT_TRUE(lines[0]["params"].empty());
  // The ordered JSON type keeps the fields as written, which the comparison of key order below
  // relies on.
  nlohmann::ordered_json impression = lines[1]["params"];
  std::vector<std::string> order;
  for (auto& [key, value] : impression.items()) order.push_back(key);
  EXPECT_EQ(lines[1]["event"], "ad_impression");
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(impression["ad_platform"], "LocalMediation");
  EXPECT_EQ(impression["ad_source"], "LocalStandIn");
  EXPECT_EQ(impression["ad_unit_name"], kInterUnit);
  EXPECT_EQ(impression["ad_format"], "INTER");
  EXPECT_DOUBLE_EQ(impression["value"].get<double>(), 0.0012);
  EXPECT_EQ(impression["currency"], "USD");
  EXPECT_EQ(lines[2]["kit"], "attribution");
  EXPECT_EQ(lines[2]["source"], "local_mediation");
  EXPECT_EQ(lines[2]["unit"], kInterUnit);
  EXPECT_EQ(lines[2]["placement"], "General");
  EXPECT_DOUBLE_EQ(lines[2]["revenue"].get<double>(), 0.0012);
  EXPECT_EQ(lines[3]["params"]["ad_format"], "REWARDED");
  EXPECT_EQ(lines[4]["kit"], "attribution");
  // The count covers the attribution lines as well as the analytics ones.
  EXPECT_EQ(AnalyticsLogMgr::SentCount(), 5u);
}

// The manager that came first stays in charge, and the later one removes itself without logging a
// second start.
TEST_F(AdsFixture, ASecondManagerFromAReloadedSceneGoesAwayAndEnterGameIsLoggedOnce) {
  Start();
  AdsMgr* first = ads->mgr.get();
  Node* second = scene.createNode("AdsMgr");
  second->addComponent<AdsMgr>();
  // Removal is deferred, so the second manager's node goes only when the destroys are run.
  scene.runDestroys();
  EXPECT_EQ(AdsMgr::instance.get(), first);
  EXPECT_TRUE(first->node()->persistent());
  EXPECT_EQ(AnalyticsLogMgr::SentCount(), 1u);
  // The surviving manager must still finish its loads after the other one has gone.
  ads->Run(2);
  EXPECT_TRUE(ads->interReady());
}

// The settings are static and shared by all tests in the program, so this test changes them in
// place and loads the project's file again at the end.
TEST(AdsSettings, SlotsAndKeyComeFromTheSettingsFileAndBadInputKeepsStandIns) {
  ASSERT_TRUE(AdsConfig::Load(true));
  EXPECT_TRUE(AdsConfig::IsWellFormedSdkKey(AdsConfig::MediationSdkKey));
  for (AdsType t : {AdsType::Banner, AdsType::Interstitial, AdsType::RewardVideo, AdsType::OpenApp}) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_FALSE((AdsConfig::AdsKeyAndroid[{AdsNetwork::Mediation, t, AdditionAdsType::General}].empty()));
    EXPECT_FALSE((AdsConfig::AdsKeyIOS[{AdsNetwork::Mediation, t, AdditionAdsType::General}].empty()));
  }

  std::string error;
  EXPECT_FALSE(AdsConfig::Parse("{broken", error));
  EXPECT_FALSE(error.empty());
  // Text that does not parse leaves the four slots in place.
  EXPECT_EQ(AdsConfig::AdsKeyAndroid.size(), 4u);
  ASSERT_TRUE(AdsConfig::Parse(R"({"adsKeyAndroid": {"Mediation/Banner/General": "b1", "Mediation/OpenApp/General": 7}})",
                               error));
  EXPECT_EQ((AdsConfig::AdsKeyAndroid[{AdsNetwork::Mediation, AdsType::Banner, AdditionAdsType::General}]), "b1");
  // The number 7 is not a usable id, so this slot keeps a value while the valid banner entry
  // beside it is taken.
  EXPECT_FALSE((AdsConfig::AdsKeyAndroid[{AdsNetwork::Mediation, AdsType::OpenApp, AdditionAdsType::General}].empty()));
  for (const char* key : {"short", "", "with space and more characters than eighty-six is not the only rule here ok"})
    EXPECT_FALSE(AdsConfig::IsWellFormedSdkKey(key)) << key;
  ASSERT_TRUE(AdsConfig::Load(true));  // back to the project's settings
}
