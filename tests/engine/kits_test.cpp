/*
 * Drives the ad kit on a hand-fed clock and compares the exact order of the events it raises, then
 * checks the log lines written by the analytics and attribution kits and the card that turns input
 * into banner clicks and ad closes. A recorder subscribes to the kit's callbacks and turns each
 * into a short string, so a test can compare a whole sequence at once. The tests call update()
 * with a time in seconds before they read events, since showing an ad changes state at once but
 * reports it later. Where the card is involved, a frame runs as beginFrame(), card update, then
 * cancelAll() if the card took it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AdCard.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/kits/AdKit.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/AttributionKit.h"
#include "engine/storage/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdImpression;
using engine::AdKit;
using engine::AdKitOptions;

// Records every event of a kit as "kind:unit" lines.
struct Recorder {
  std::vector<std::string> events;
  // Kept apart from the strings because tests check its fields; take() doesn't empty it.
  std::vector<AdImpression> impressions;

  // The callbacks hold this, so the recorder must stay at the same address while the kit can raise
  // events.
  void attach(AdKit& kit) {
    kit.onInitialised.push_back([this] { events.push_back("initialised"); });
    kit.onPause.push_back([this] { events.push_back("pause"); });
    kit.onResume.push_back([this] { events.push_back("resume"); });
    // The same handlers go on all four formats, so a string names the unit but not its format.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      auto& e = kit.events(f);
      // Builds a handler for one kind of event. The handler keeps the bare pointer, so kind must
      // outlive it, as a string literal does.
      auto unit = [this](const char* kind) {
        return [this, kind](const std::string& id) { events.push_back(std::string(kind) + ":" + id); };
      };
      auto error = [this](const char* kind) {
        return [this, kind](const std::string& id, AdErrorCode code) {
          events.push_back(std::string(kind) + ":" + id + ":" + engine::adErrorName(code));
        };
      };
      e.loaded.push_back(unit("loaded"));
      e.clicked.push_back(unit("clicked"));
      e.hidden.push_back(unit("hidden"));
      e.rewardReceived.push_back(unit("reward"));
      e.loadFailed.push_back(error("loadFailed"));
      e.displayFailed.push_back(error("displayFailed"));
      e.revenuePaid.push_back([this](const std::string& id, const AdImpression& imp) {
        events.push_back("revenue:" + id);
        impressions.push_back(imp);
      });
    }
  }
  // Hands over the events and leaves the list empty, so each check sees just what came since the
  // last one.
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

class AdKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    // Attached before initialise(), or the first event would be missed. The update(0.0) below
    // delivers it, and take() leaves the test an empty list.
    rec.attach(kit);
    kit.setSdkKey("local-key");
    kit.initialise();
    kit.update(0.0);
    EXPECT_EQ(rec.take(), std::vector<std::string>{"initialised"});
  }
  void TearDown() override { engine::setLogSink({}); }

  // Loads a unit and runs the clock past the load delay.
  void loadNow(AdFormat format, const std::string& id) {
    kit.load(format, id);
    kit.update(1.0);
    kit.update(2.5);
  }

  AdKit kit;
  Recorder rec;
};

TEST_F(AdKitTest, LoadCompletesAfterTheDelay) {
  kit.load(AdFormat::Interstitial, "inter1");
  kit.update(0.5);
  EXPECT_FALSE(kit.isReady(AdFormat::Interstitial, "inter1"));
  EXPECT_TRUE(rec.take().empty());

  kit.update(1.6);
  EXPECT_TRUE(kit.isReady(AdFormat::Interstitial, "inter1"));
  EXPECT_FALSE(kit.isReady(AdFormat::Rewarded, "inter1")) << "units are per format";
  EXPECT_EQ(rec.take(), std::vector<std::string>{"loaded:inter1"});
}

TEST_F(AdKitTest, ForcedFailuresFromOptions) {
  struct Case {
    AdKitOptions options;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{true, false, 1.0, AdErrorCode::NoFill}, {"loadFailed:rw:NoFill"}},
      {{true, false, 1.0, AdErrorCode::NetworkError}, {"loadFailed:rw:NetworkError"}},
      {{false, true, 1.0, AdErrorCode::NoFill}, {}},  // never ready, never an event
  };
  // Each case gets its own stretch of time: updates at 10 and 60, then 110 and 160, then 210 and
  // 260. The 50 s wait shows that a stuck load stays silent.
  double t = 10.0;
  for (const Case& c : cases) {
    kit.setOptions(c.options);
    kit.load(AdFormat::Rewarded, "rw");
    kit.update(t);
    kit.update(t + 50.0);
    t += 100.0;
    EXPECT_FALSE(kit.isReady(AdFormat::Rewarded, "rw"));
    EXPECT_EQ(rec.take(), c.expected);
  }
}

TEST_F(AdKitTest, ShowingAUnitThatIsNotReadyFailsToDisplay) {
  kit.show(AdFormat::Interstitial, "never-loaded");
  kit.load(AdFormat::Rewarded, "rw");
  kit.show(AdFormat::Rewarded, "rw");  // still loading
  // Too early for the rewarded load to finish, so just the two failures arrive, in the order of
  // the show() calls.
  kit.update(0.1);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"displayFailed:never-loaded:NotReady",
                                                   "displayFailed:rw:NotReady"}));
  // A failed show() must not leave a unit marked as showing.
  EXPECT_TRUE(kit.showingUnit().empty());
}

TEST_F(AdKitTest, FullScreenAdPausesUntilClosedThenReports) {
  struct Case {
    AdFormat format;
    const char* unit;
    const char* formatName;
    // The game resumes before anything else is reported, and a reward comes before hidden, so a
    // handler for hidden can already rely on it. Only the rewarded format pays one.
    std::vector<std::string> onClose;
  };
  const std::vector<Case> cases = {
      {AdFormat::Rewarded, "rw", "REWARDED", {"resume", "reward:rw", "hidden:rw"}},
      {AdFormat::Interstitial, "in", "INTER", {"resume", "hidden:in"}},
      {AdFormat::AppOpen, "ao", "APPOPEN", {"resume", "hidden:ao"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    loadNow(c.format, c.unit);
    rec.take();
    // take() leaves the impressions alone, so without this the size check below would fail from
    // the second case on.
    rec.impressions.clear();

    kit.show(c.format, c.unit, "level_end");
    // The unit counts as showing right away, before its pause event has gone out.
    EXPECT_EQ(kit.showingUnit(), c.unit);
    EXPECT_TRUE(rec.events.empty()) << "events wait for update()";
    kit.update(3.0);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"pause", std::string("revenue:") + c.unit}));
    ASSERT_EQ(rec.impressions.size(), 1u);
    EXPECT_EQ(rec.impressions[0].adUnitId, c.unit);
    EXPECT_EQ(rec.impressions[0].adFormat, c.formatName);
    EXPECT_EQ(rec.impressions[0].networkName, "LocalStandIn");
    EXPECT_EQ(rec.impressions[0].placement, "level_end");
    EXPECT_GT(rec.impressions[0].revenue, 0.0);

    // Time alone doesn't end a full-screen ad; closeShowing() does.
    kit.update(4.0);
    EXPECT_TRUE(rec.take().empty()) << "stays up until closed";
    kit.closeShowing();
    kit.update(4.1);
    EXPECT_EQ(rec.take(), c.onClose);
    EXPECT_TRUE(kit.showingUnit().empty());
    EXPECT_FALSE(kit.isReady(c.format, c.unit)) << "a shown ad must be loaded again";
  }
}

TEST_F(AdKitTest, BannerShowsOnceLoadedAndPaysPerShow) {
  kit.createBanner("ban", engine::AdColor{});
  // Asked for before the load is done; the kit remembers the request and shows the banner when the
  // load completes.
  kit.showBanner("ban");
  kit.update(0.5);
  EXPECT_FALSE(kit.bannerVisible());
  kit.update(1.5);
  EXPECT_TRUE(kit.bannerVisible());
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"loaded:ban", "revenue:ban"}));
  EXPECT_EQ(rec.impressions.back().adFormat, "BANNER");

  kit.clickBanner();
  kit.hideBanner("ban");
  EXPECT_FALSE(kit.bannerVisible());
  kit.showBanner("ban");
  kit.update(2.0);
  // No second "loaded": hiding keeps the loaded banner, and showing it again counts as a new paid
  // impression.
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"clicked:ban", "revenue:ban"}));
}

TEST(KitLog, AnalyticsAndAttributionAppendJsonLines) {
  std::string tmpl = (fs::temp_directory_path() / "kestrune-kits-XXXXXX").string();
  // mkdtemp() writes the unique name over the X's in place, so it needs the string's own writable
  // buffer.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  engine::DataFolder folder(fs::path(tmpl) / "data");

  engine::AnalyticsKit analytics(folder);
  engine::AttributionKit attribution(folder);
  analytics.logEvent("EnterGame");
  analytics.logEvent("ad_impression", {{"ad_platform", std::string("LocalStandIn")},
                                       {"value", 0.0012},
                                       {"currency", std::string("USD")}});
  attribution.trackAdRevenue("src-1", 0.0012, "USD", "LocalStandIn", "rw", "level_end");

  // Both kits append to this one file in call order. They are still alive here, so each line must
  // have reached the file by the time its call returns.
  std::ifstream in(folder.path("analytics.log"));
  // ordered_json keeps keys as written; plain json would sort them and put currency before value,
  // hiding the order checked below.
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 3u);

  for (const auto& l : lines) {
    EXPECT_TRUE(l["t"].is_number());
    // A lower bound that a clock counted from program start would not reach.
    EXPECT_GT(l["t"].get<double>(), 1.6e9);
  }
  EXPECT_EQ(lines[0]["kit"], "analytics");
  EXPECT_EQ(lines[0]["event"], "EnterGame");
  EXPECT_TRUE(lines[0]["params"].empty());

  const auto& params = lines[1]["params"];
  std::vector<std::string> order;
  for (const auto& [k, v] : params.items()) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "value", "currency"}));
  // Compared exactly: the double must survive being written as text and parsed again.
  EXPECT_EQ(params["value"].get<double>(), 0.0012);
  EXPECT_EQ(params["currency"], "USD");

  EXPECT_EQ(lines[2]["kit"], "attribution");
  EXPECT_EQ(lines[2]["source"], "src-1");
  EXPECT_EQ(lines[2]["revenue"].get<double>(), 0.0012);
  EXPECT_EQ(lines[2]["placement"], "level_end");

  fs::remove_all(tmpl);
}

}  // namespace

TEST_F(AdKitTest, APressOnTheBannerStripIsAClickAndIsTakenFromTheGame) {
  engine::Input input;
  input.setScreenSize(1280, 720);
  engine::AdCard card(kit);
  kit.createBanner("ban", engine::AdColor{});
  kit.showBanner("ban");
  kit.update(1.0);
  kit.update(2.5);
  ASSERT_TRUE(kit.bannerVisible());
  // Drops the load and the first impression, so the checks below see clicks alone.
  rec.take();
  const engine::RectPx strip = engine::AdCard::bannerStrip(input.screenSize());
  const engine::Vec2 on{strip.x + strip.w / 2, strip.y + strip.h / 2}, off{640, 200};
  // y points up, so a strip near the top of a 720 high screen has a large y.
  EXPECT_GT(strip.y, 600);  // at the top

  // What the card answered each frame of a touch from `from` to `to`; a taken frame
  // cancels the touches, as the frame loop does.
  auto touch = [&](engine::Vec2 from, engine::Vec2 to) {
    std::vector<bool> taken;
    auto frame = [&] {
      input.beginFrame();
      taken.push_back(card.update(input));
      if (taken.back()) input.cancelAll();
    };
    input.injectTouchBegin(1, from);
    frame();
    input.injectTouchMove(1, to);
    frame();
    input.injectTouchEnd(1, to);
    frame();
    frame();
    kit.update(3.0);
    return taken;
  };
  // The press is taken and cancelled in the first frame, so the later move and release belong to
  // no touch and the card answers false.
  EXPECT_EQ(touch(on, on), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(rec.take(), std::vector<std::string>{"clicked:ban"});
  // What counts is where the press began, so a drag from the game onto the banner stays with the
  // game.
  EXPECT_EQ(touch(off, on), (std::vector<bool>{false, false, false, false}));  // a drag that passes over it
  EXPECT_TRUE(rec.take().empty());
  kit.hideBanner("ban");
  // A hidden banner no longer claims its strip.
  EXPECT_EQ(touch(on, on), (std::vector<bool>{false, false, false, false}));
}

namespace {

// Esc over a full-screen ad closes it, as a device's back key does, and the key goes
// no further than the card.
TEST_F(AdKitTest, EscClosesAFullScreenAdAndIsTakenFromTheGame) {
  engine::Input input;
  input.setScreenSize(1280, 720);
  engine::AdCard card(kit);
  loadNow(AdFormat::Interstitial, "in");
  kit.show(AdFormat::Interstitial, "in", "General");
  kit.update(3.0);
  ASSERT_TRUE(card.showing());

  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  input.handleEvent(esc);
  input.beginFrame();
  ASSERT_TRUE(input.keyPressedThisFrame(SDLK_ESCAPE));
  EXPECT_TRUE(card.update(input)) << "the card takes the frame it closes in";
  // cancelAll() drops key presses as well as touches, and at once, so game code running later in
  // this frame doesn't see Esc.
  input.cancelAll();
  EXPECT_FALSE(input.keyPressedThisFrame(SDLK_ESCAPE)) << "the game never sees the key";
  // The card still needs this update before it stops showing.
  kit.update(3.1);
  EXPECT_FALSE(card.showing());
}

}  // namespace
