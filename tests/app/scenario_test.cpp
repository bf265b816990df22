// The scenario runner end to end on the engine demo: headless, fixed step, seeded.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "app/DemoScene.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named from the process id and the test's name, so tests
// running side by side do not overwrite each other's dumps. The engine's settings and saves go to
// a "data" folder inside it.
struct ScenarioRun : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kestrune-scenario-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared before use as well as after: a crashed run never reaches TearDown, and its old dumps
    // could pass for new ones if the process id comes round again.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a scenario on the demo scene; returns the runner's exit code.
  int run(const std::string& text) {
    app::Scenario s;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
    // return an exit code.
    EXPECT_TRUE(s.parse(text, error)) << error;
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    // The engine takes the seed written in the scenario, so this has to come after the parse.
    o.seed = s.seed();
    o.seedGiven = true;
    engine::Engine e(o);
    app::registerDemoScene(e.scene());
    e.scene().loadScene(app::kDemoSceneName);
    // The load is applied here instead of being left pending, so the scenario's first step already
    // finds the demo scene.
    e.scene().applyPendingLoad();
    app::EngineScenarioHost host(e);
    return s.run(host, dir.string());
  }
  nlohmann::json readJson(const std::string& name) {
    // A file that was not written makes parse throw, which fails the test with no further check.
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in);
  }
  // Crates of the demo tower: name -> (x, y).
  std::map<std::string, std::pair<float, float>> crates(const nlohmann::json& dump) {
    // rfind from position 0 matches only at the front of the name. Crates sharing a name would
    // fall into one entry, and the tests' count of 24 would then fail.
    std::map<std::string, std::pair<float, float>> out;
    for (auto& n : dump["nodes"])
      if (n["name"].get<std::string>().rfind("crate", 0) == 0)
        out[n["name"]] = {n["position"][0].get<float>(), n["position"][1].get<float>()};
    return out;
  }
};

// Pairs each bad scenario with a piece of text its error must contain. The parse itself has to
// refuse it, before any step has run.
TEST(ScenarioParse, ErrorsNameTheStepAndTheField) {
  // An unknown command is an error too and would hide the bad field a row is about, so the game's
  // commands are registered first.
  app::registerGameScenarioCommands();
  struct Case {
    const char* text;
    const char* mention;
  };
  // Several numbers sit just outside a type: 4294967296 is 2^32 and would wrap to 0 in 32 bits,
  // 4294967297 to 1, and both results look usable. 1e39 fits a double but not a float, whose
  // largest value is about 3.4e38.
  for (Case c : {Case{R"({"steps": [{"do": "wait"}]})", "step 0"},
                 Case{R"({"steps": [{"do": "wait", "seconds": 1}, {"do": "tap", "world": [1]}]})", "step 1 (tap): \"world\""},
                 Case{R"({"steps": [{"do": "fly"}]})", "unknown command"},
                 Case{R"({"steps": [{"do": "screenshot", "file": "../x.png"}]})", "\"file\""},
                 Case{R"({"steps": [{"do": "drag", "from": [0, 0], "to": [1, 1], "space": "moon"}]})", "\"space\""},
                 Case{R"({"steps": [{"do": "drag", "from": [0, 0], "to": [1, 1], "through": [[0, 1], [2]]}]})",
                      "step 0 (drag): \"through\""},
                 Case{R"({"seed": "x", "steps": []})", "seed"}, Case{R"([1, 2])", "JSON object"},
                 // Numbers out of range are errors, not something else done quietly.
                 Case{R"({"steps": [{"do": "wait", "seconds": 1e300}]})", "step 0 (wait): \"seconds\""},
                 Case{R"({"steps": [{"do": "wait", "frames": 4294967297}]})", "step 0 (wait)"},
                 Case{R"({"steps": [{"do": "wait", "frames": -1}]})", "step 0 (wait)"},
                 Case{R"({"steps": [{"do": "loadMap", "index": 4294967296}]})", "step 0 (loadMap): \"index\""},
                 Case{R"({"steps": [{"do": "loadMap", "index": 20}]})", "step 0 (loadMap): \"index\""},
                 Case{R"({"steps": [{"do": "saveMap", "number": -1}]})", "step 0 (saveMap): \"number\""},
                 Case{R"({"steps": [{"do": "tap", "world": [1e39, 0]}]})", "step 0 (tap): \"world\""},
                 Case{R"({"steps": [{"do": "drag", "from": [0, 0], "to": [1, 1], "seconds": 1e9}]})", "\"seconds\""},
                 Case{R"({"steps": [{"do": "drag", "path": [[0, 0]]}]})", "\"path\""},
                 Case{R"({"steps": [{"do": "drag", "path": [[0, 0], [1]]}]})", "\"path\""},
                 Case{R"({"steps": [{"do": "drag", "to": [1, 1]}]})", "\"from\""},
                 Case{R"({"steps": [{"do": "pinch", "center": [0, 0], "scale": 1e-30}]})", "\"scale\""},
                 Case{R"({"steps": [{"do": "press", "ui": "A", "within": 1e300}]})", "\"within\""},
                 Case{R"({"steps": [{"do": "setting", "key": "k", "float": 1e39}]})", "\"float\""},
                 Case{R"({"steps": [{"do": "damage", "name": "b", "amount": 1e300}]})", "\"amount\""},
                 Case{R"({"steps": [{"do": "palette", "pick": "Brick"}]})", "step 0 (palette): \"pick\""},
                 Case{R"({"steps": [{"do": "palette", "pick": "Glass", "rotate": 90}]})", "exactly one"},
                 Case{R"({"steps": [{"do": "palette", "rotate": 1e9}]})", "\"rotate\""},
                 Case{R"({"seed": 4294967296, "steps": []})", "seed"},
                 Case{R"({"seed": -1, "steps": []})", "seed"}}) {
    app::Scenario s;
    std::string error;
    EXPECT_FALSE(s.parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

// A host that records the touches it is given.
struct TouchLog : app::ScenarioHost {
  std::vector<engine::Vec2> moves;
  engine::Vec2 began, ended;
  int frames = 0;
  void frame() override { ++frames; }
  // At 0.02 s a frame, a drag of 0.8 s takes 40 frames, the number of moves the path test expects.
  double frameSeconds() const override { return 0.02; }
  void touchBegin(engine::Vec2 p) override { began = p; }
  void touchMove(engine::Vec2 p) override { moves.push_back(p); }
  void touchEnd(engine::Vec2 p) override { ended = p; }
  void pinch(engine::Vec2, float, int) override {}
  // Ten screen units to a world unit, with no offset or flip, so an expected screen point is the
  // world point times 10.
  engine::Vec2 worldToScreen(engine::Vec2 w) override { return w * 10; }
  bool uiControlCenter(const std::string&, engine::Vec2&) override { return false; }
  bool screenshot(const std::string&, int, int) override { return false; }
  nlohmann::json dump() override { return nlohmann::json::object(); }
  bool key(const std::string&) override { return false; }
  void stepTimings(std::vector<double>& a, std::vector<double>& b) override { a.clear(), b.clear(); }
};

TEST_F(ScenarioRun, ADragAlongAPathMovesTheFingerThroughEveryPointAtOneSpeed) {
  app::Scenario s;
  std::string error;
  // Legs of 10, 20 and 10 units (x 10 on screen), 40 moves in 0.8 s: one unit a move.
  ASSERT_TRUE(s.parse(R"({"steps": [{"do": "drag", "path": [[0, 0], [10, 0], [10, 20], [0, 20]], "seconds": 0.8}]})",
                      error))
      << error;
  TouchLog host;
  ASSERT_EQ(s.run(host, dir.string()), 0);
  EXPECT_EQ(host.began, engine::Vec2(0, 0));
  EXPECT_EQ(host.ended, engine::Vec2(0, 200));
  ASSERT_EQ(host.moves.size(), 40u);
  // Even gaps show that time is shared out by length and not by leg. With a third of the time for
  // each leg, the finger would cross the 20-unit leg twice as fast as the other two.
  for (size_t i = 1; i < host.moves.size(); ++i)
    EXPECT_NEAR(engine::Vec2::distance(host.moves[i - 1], host.moves[i]), 10, 1e-3) << i;  // the corners lie on moves
  // Index 9 is the tenth move, 10 units along, at the first corner. Index 29 is the thirtieth, 10
  // + 20 units along, at the second.
  EXPECT_NEAR(host.moves[9].x, 100, 1e-3);
  EXPECT_NEAR(host.moves[29].y, 200, 1e-3);
}

TEST_F(ScenarioRun, TappingTheTowerKnocksItDownAndScreenshotsShowIt) {
  int code = run(R"({"seed": 7, "steps": [
    {"do": "wait", "seconds": 1}, {"do": "dump", "file": "before.json"},
    {"do": "screenshot", "file": "before.png", "size": [640, 360]},
    {"do": "tap", "world": [-6, 4]}, {"do": "wait", "seconds": 3},
    {"do": "dump", "file": "after.json"}, {"do": "screenshot", "file": "after.png", "size": [640, 360]}]})");
  ASSERT_EQ(code, 0);
  auto before = crates(readJson("before.json")), after = crates(readJson("after.json"));
  ASSERT_EQ(before.size(), 24u);
  float moved = 0;
  // Only height counts, and the largest change decides: one crate that drops more than 5 units is
  // enough.
  for (auto& [name, p] : before) moved = std::max(moved, std::abs(after[name].second - p.second));
  EXPECT_GT(moved, 5.0f) << "the tower should have fallen";
  // The tower stood still before the hit.
  for (auto& [name, p] : before) EXPECT_NEAR(p.first, 6.0f, 0.05f) << name;

  for (const char* file : {"before.png", "after.png"}) {
    SDL_Surface* img = IMG_Load((dir / file).string().c_str());
    ASSERT_TRUE(img) << file;
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so p[0] to p[2] are the three
    // colours whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto* px = static_cast<uint8_t*>(rgba->pixels);
    double sum = 0, sum2 = 0;
    int n = 0;
    // Every third pixel each way is enough for a spread: 214 x 120 samples, 25680 in all, from a
    // picture of 640 x 360.
    for (int y = 0; y < rgba->h; y += 3)
      for (int x = 0; x < rgba->w; x += 3) {
        // Rows lie pitch bytes apart, which can be more than four times the width.
        uint8_t* p = px + y * rgba->pitch + x * 4;
        double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sum2 += l * l;
        ++n;
      }
    // The variance, as the mean of the squares less the square of the mean. A single flat colour
    // gives about 0; 100 stands for a standard deviation of 10 brightness levels out of 255.
    double var = sum2 / n - (sum / n) * (sum / n);
    EXPECT_GT(var, 100.0) << file << " looks blank or uniform";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
  }
  auto report = readJson("report.json");
  // The two waits alone cover 4 s, so a lower count means that the frames or physics steps did not
  // keep up with scenario time.
  EXPECT_GT(report["frames"].get<int>(), 150);
  EXPECT_TRUE(report["errors"].empty());
  EXPECT_GT(report["step"]["count"].get<int>(), 150);
}

TEST_F(ScenarioRun, PressingTheRebuildButtonRestoresTheTowerAndAMissingControlFails) {
  // The first wait gives the tower time to fall, so crates found at x = 6 must have been put back.
  // The two frames after the press let the rebuild finish before the dump.
  EXPECT_EQ(run(R"({"steps": [{"do": "tap", "world": [-6, 4]}, {"do": "wait", "seconds": 2},
                     {"do": "press", "ui": "ResetButton"}, {"do": "wait", "frames": 2},
                     {"do": "dump", "file": "s.json"}]})"),
            0);
  auto c = crates(readJson("s.json"));
  ASSERT_EQ(c.size(), 24u);
  for (auto& [name, p] : c) EXPECT_NEAR(p.first, 6.0f, 0.05f) << name;
  // This run writes to the same folder, so the report read next belongs to the failed press and
  // not to the run above.
  EXPECT_EQ(run(R"({"steps": [{"do": "press", "ui": "NoSuchButton"}]})"), 1);
  EXPECT_FALSE(readJson("report.json")["errors"].empty());
}

// A press on a locked control keeps trying until the control unlocks or the time in "within" is
// up. The exit code, the click count and the report's error are checked together.
TEST_F(ScenarioRun, PressWaitsUntilTheControlTakesPressesOrFailsSayingWhy) {
  // A host whose Rebuild button becomes interactable only at frame `unlockAt`.
  struct LateHost : app::EngineScenarioHost {
    using EngineScenarioHost::EngineScenarioHost;
    engine::Button* button = nullptr;
    int frames = 0, unlockAt = 0, clicks = 0;
    void frame() override {
      // The button is unlocked before the engine's own frame runs, so frame number unlockAt can
      // already take the press.
      if (++frames == unlockAt && button) button->interactable = true;
      EngineScenarioHost::frame();
    }
  };
  struct Case {
    const char* steps;
    int unlockAt;
    int code;
    const char* error;
  };
  // The first row relies on the default waiting time, which must outlast the lock until frame 30.
  // In the second, 0.2 s is over long before frame 1000. In the third, frame 1 passes while the
  // button pointer is still null, so nothing is ever unlocked; that row is about "Hint" alone.
  for (const Case& c : {Case{R"([{"do": "press", "ui": "ResetButton"}])", 30, 0, ""},
                        Case{R"([{"do": "press", "ui": "ResetButton", "within": 0.2}])", 1000, 1,
                             "step 0 (press): control \"ResetButton\" is not interactable"},
                        Case{R"([{"do": "press", "ui": "Hint", "within": 0}])", 1, 1, "\"Hint\" takes no press"}}) {
    SCOPED_TRACE(c.steps);
    app::Scenario s;
    std::string error;
    ASSERT_TRUE(s.parse(std::string(R"({"steps": )") + c.steps + "}", error)) << error;
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    engine::Engine e(o);
    app::registerDemoScene(e.scene());
    e.scene().loadScene(app::kDemoSceneName);
    e.scene().applyPendingLoad();
    LateHost host(e);
    host.unlockAt = c.unlockAt;
    // Counts as frame 1 towards unlockAt, before the button is looked up and locked.
    host.frame();
    for (engine::Node* r : e.scene().roots())
      if (auto* n = r->findPath("ResetButton")) host.button = n->getComponent<engine::Button>();
    ASSERT_NE(host.button, nullptr);
    host.button->interactable = false;
    // Clicks are counted apart from the exit code: a success must press exactly once, and a
    // failure must not have pressed at all.
    host.button->addListener([&host] { ++host.clicks; });
    EXPECT_EQ(s.run(host, dir.string()), c.code);
    if (c.code == 0) {
      EXPECT_EQ(host.clicks, 1);
      // Ending sooner would mean that the press went through while the button was still locked.
      EXPECT_GE(host.frames, c.unlockAt);
    } else {
      EXPECT_EQ(host.clicks, 0);
      auto errors = readJson("report.json")["errors"];
      // Just one error is allowed: the retries before the time ran out must not each report one.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].get<std::string>().find(c.error), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
