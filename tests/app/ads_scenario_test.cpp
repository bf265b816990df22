// The ads in the running game, through the scenario runner on the play scene: the
// interstitial gate's popup, cancel and confirm, the resume rule, the banner around play
// and the ad kit's failure modes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AdsScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/AnalyticsLogMgr.h"
#include "game/ads/MediationAds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct AdsScenario : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kestrune-ads-scenario-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::registerGameScenarioCommands();
    app::registerAdsScenarioCommands();
    QVRFramework::AnalyticsLogMgr::ClearSent();
  }
  void TearDown() override {
    QVRFramework::MediationAds::lastTimeShowInter = QVRFramework::MediationAds::NEVER;
    QVRFramework::AdsMgr::causeLeaveGame = QVRFramework::CauseLeaveGame::None;
    QVRFramework::AnalyticsLogMgr::ClearSent();
    fs::remove_all(dir);
  }

  // Plays `steps` on the play scene: 31 s on the menu, Play, then the steps.
  int run(const std::string& steps, engine::AdKitOptions ads = {}) {
    app::Scenario s;
    std::string error;
    const std::string text = R"({"seed": 5, "steps": [{"do": "wait", "seconds": 31}, {"do": "press", "ui": "PlayButton"},
                                 {"do": "wait", "seconds": 1.5}, )" + steps + "]}";
    EXPECT_TRUE(s.parse(text, error)) << error;
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.seed = 5;
    o.seedGiven = true;
    o.ads = ads;
    engine::Engine e(o);
    e.settings().setInt("tutorialComplete", 6);  // the first-time hints seen
    e.scene().loadScene("ZenthoScene");
    e.scene().applyPendingLoad();
    app::EngineScenarioHost host(e);
    return s.run(host, dir.string());
  }
  json dump(const std::string& name) {
    std::ifstream in(dir / (name + ".json"));
    return json::parse(in);
  }
  static float health(const json& d, const std::string& name) {
    for (const json& o : d["world"]["objects"])
      if (o["name"] == name) return o["health"].get<float>();
    return -1;
  }
};

}  // namespace

TEST_F(AdsScenario, PopupThenCancelKeepsTheMapAndConfirmResetsItBehindTheInterstitial) {
  ASSERT_EQ(run(R"(
    {"do": "damage", "name": "block_1", "amount": 100},
    {"do": "dump", "file": "playing.json"},
    {"do": "press", "ui": "ResetMapButton"}, {"do": "dump", "file": "asked.json"},
    {"do": "press", "ui": "closeWarringButton"}, {"do": "wait", "seconds": 1}, {"do": "dump", "file": "cancelled.json"},
    {"do": "press", "ui": "ResetMapButton"}, {"do": "press", "ui": "confirmChangerItemButton"},
    {"do": "wait", "seconds": 1}, {"do": "dump", "file": "ad.json"},
    {"do": "ad", "action": "close"}, {"do": "wait", "seconds": 2}, {"do": "dump", "file": "closed.json"},
    {"do": "press", "ui": "ResetMapButton"}, {"do": "dump", "file": "again.json"},
    {"do": "wait", "seconds": 2},
    {"do": "app", "event": "pause"}, {"do": "app", "event": "resume"}, {"do": "dump", "file": "resumed.json"},
    {"do": "ad", "action": "close"}, {"do": "wait", "seconds": 1},
    {"do": "press", "ui": "HomeButton"}, {"do": "wait", "seconds": 1}, {"do": "dump", "file": "home.json"}
  )"),
            0);
  json playing = dump("playing");
  EXPECT_TRUE(playing["ads"]["banner"]["visible"]);
  EXPECT_TRUE(playing["ads"]["interstitial"]["loaded"]);
  EXPECT_FLOAT_EQ(health(playing, "block_1"), 300);

  json asked = dump("asked");
  EXPECT_TRUE(asked["ui"]["hud"]["interPopup"]);
  EXPECT_FALSE(asked["ui"]["coverShown"]);

  json cancelled = dump("cancelled");
  EXPECT_FALSE(cancelled["ui"]["hud"]["interPopup"]);
  EXPECT_FALSE(cancelled["ui"]["coverShown"]);
  EXPECT_TRUE(cancelled["ads"]["showing"].is_null());
  EXPECT_NEAR(health(cancelled, "block_1"), 300, 5);  // the map stayed (people bump into blocks)

  // Confirmed: the reset has begun (the cover is in) and the interstitial is on screen.
  json ad = dump("ad");
  EXPECT_TRUE(ad["ui"]["coverShown"]);
  EXPECT_EQ(ad["ads"]["showing"]["format"], "INTER");
  EXPECT_EQ(ad["ads"]["causeLeaveGame"], "ShowAds");
  const float shownAt = ad["ads"]["lastTimeShowInter"].get<float>();

  json closed = dump("closed");
  EXPECT_TRUE(closed["ads"]["showing"].is_null());
  EXPECT_EQ(closed["ads"]["causeLeaveGame"], "None");  // back from the ad: no app-open ad
  EXPECT_FLOAT_EQ(health(closed, "block_1"), 400);      // the map was reset
  EXPECT_TRUE(closed["ads"]["interstitial"]["loaded"]);

  // Within 90 s of that ad the reset runs at once.
  json again = dump("again");
  EXPECT_FALSE(again["ui"]["hud"]["interPopup"]);
  EXPECT_TRUE(again["ui"]["coverShown"]);

  // Back from elsewhere: the app-open ad, which restarts the spacing.
  json resumed = dump("resumed");
  EXPECT_EQ(resumed["ads"]["showing"]["format"], "APPOPEN");
  EXPECT_GT(resumed["ads"]["lastTimeShowInter"].get<float>(), shownAt);

  json home = dump("home");
  EXPECT_FALSE(home["ads"]["banner"]["visible"]);
  EXPECT_TRUE(home["ui"]["menu"]["shown"]);
  EXPECT_EQ(home["ads"]["analytics"]["sent"][0], "analytics EnterGame");
  // Banner, interstitial and app-open impressions: two reports each.
  EXPECT_EQ(home["ads"]["analytics"]["sentCount"], 7);
}

TEST_F(AdsScenario, WithoutReadyAdsEveryGatedActionRunsAtOnce) {
  struct Case {
    const char* what;
    engine::AdKitOptions ads;
  };
  engine::AdKitOptions failing, never;
  failing.failLoads = true;
  never.neverReady = true;
  for (const Case& c : {Case{"--ads-fail-loads", failing}, Case{"--ads-never-ready", never}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run(R"(
      {"do": "press", "ui": "ResetMapButton"}, {"do": "dump", "file": "reset.json"}, {"do": "wait", "seconds": 1},
      {"do": "press", "ui": "ChangerMapButton"}, {"do": "press", "ui": "MapButton2"}, {"do": "wait", "seconds": 1},
      {"do": "dump", "file": "changed.json"}
    )",
                  c.ads),
              0);
    json reset = dump("reset");
    EXPECT_FALSE(reset["ui"]["hud"]["interPopup"]);
    EXPECT_TRUE(reset["ui"]["coverShown"]);
    EXPECT_FALSE(reset["ads"]["interstitial"]["loaded"]);
    EXPECT_FALSE(reset["ads"]["banner"]["visible"]);
    json changed = dump("changed");
    EXPECT_EQ(changed["ui"]["mapSelect"], 1);
    EXPECT_TRUE(changed["ads"]["showing"].is_null());
    // Failing loads keep retrying; loads that never finish never count as failures.
    if (c.ads.failLoads)
      EXPECT_GE(changed["ads"]["interstitial"]["retryAttempt"].get<int>(), 3);
    else
      EXPECT_EQ(changed["ads"]["interstitial"]["retryAttempt"], 0);
    TearDown();
    SetUp();
  }
}
