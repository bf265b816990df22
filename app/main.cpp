// Kestrune: the program. Opens the game window (or runs headless), or plays a scenario.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AdsScenarioCommands.h"
#include "app/DemoScene.h"
#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

// Has to match a registered scene, otherwise a start without --scene falls back to the demo.
const char* kPlayScene = "ZenthoScene";

// The play scene opens on its main menu; --scene picks another (EngineDemo: the engine
// demo).
void startFirstScene(engine::Engine& e, const std::string& requested) {
  engine::Scene& scene = e.scene();
  // Registered before the lookup, so the demo can be asked for by name and is there as the
  // fallback.
  app::registerDemoScene(scene);
  std::string name = requested.empty() ? kPlayScene : requested;
  if (!scene.hasScene(name)) {
    engine::logError("no scene named '%s'; starting the engine demo", name.c_str());
    name = app::kDemoSceneName;
  }
  scene.loadScene(name);
  // Applies the load now, so the scene is in place before a replay or scenario takes over.
  scene.applyPendingLoad();
}

}  // namespace

int main(int argc, char** argv) {
  app::Options opt;
  std::string error;
  if (!app::parseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "kestrune: %s\n%s", error.c_str(), app::usage());
    // Exit code 2 is for failures before the engine is built; a replay or scenario that fails
    // while running gives 1.
    return 2;
  }
  if (opt.help) {
    std::fputs(app::usage(), stdout);
    return 0;
  }

  // All commands must be registered before the parse below, which refuses names it does not know.
  app::registerGameScenarioCommands();
  app::registerAdsScenarioCommands();
  app::registerCameraScenarioCommands();
  app::registerSkillScenarioCommands();
  app::Scenario scenario;
  if (!opt.scenario.empty()) {
    std::ifstream in(opt.scenario);
    if (!in) {
      std::fprintf(stderr, "kestrune: cannot read scenario %s\n", opt.scenario.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!scenario.parse(ss.str(), error)) {
      std::fprintf(stderr, "kestrune: %s: %s\n", opt.scenario.c_str(), error.c_str());
      return 2;
    }
    // A --seed on the command line wins over the scenario's own.
    if (scenario.hasSeed() && !opt.engine.seedGiven) {
      opt.engine.seed = scenario.seed();
      opt.engine.seedGiven = true;
    }
    // Outputs go beside the scenario by default: "tests/a.json" gives "tests", while "a.json" has
    // no parent and gives ".".
    if (opt.outDir.empty()) opt.outDir = std::filesystem::path(opt.scenario).parent_path().string();
    if (opt.outDir.empty()) opt.outDir = ".";
  }

  // Declared before the engine, so it is destroyed after it and the data folder outlives the
  // engine. prepare also has to finish first, as the engine is built from the options it changes.
  app::ReplaySession replay;
  if (!opt.replay.empty() && !replay.prepare(opt, error)) {
    std::fprintf(stderr, "kestrune: %s: %s\n", opt.replay.c_str(), error.c_str());
    return 2;
  }

  engine::Engine engine(opt.engine);
  startFirstScene(engine, opt.scene);
  if (!opt.replay.empty()) return replay.run(engine);
  if (opt.scenario.empty()) return engine.run();

  app::EngineScenarioHost host(engine);
  int code = scenario.run(host, opt.outDir);
  engine::logInfo("scenario %s: %s", opt.scenario.c_str(), code == 0 ? "every step ran" : "failed");
  return code;
}
