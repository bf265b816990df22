/*
 * Takes the engine from nothing to a map in play and then hands out timed frames. The constructor
 * works in a fixed order: empty the row's folder, start the engine, register the scenario
 * commands, load the scene, then drive the menu through play(). A missing scene ends it before
 * `host` is made, so callers must test `error` before they use `host`.
 */
#include "tools/bench/PlayedMap.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/CameraScenarioCommands.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "tools/bench/tutorial_seen.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;  // map 20

}  // namespace

bool benchDisplayPresent() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The dummy driver wins over a display: with SDL_VIDEODRIVER=dummy and DISPLAY=:0 the answer is
  // still false. An empty display variable counts as unset.
  if (driver && std::string(driver) == "dummy") return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

PlayedMap::PlayedMap(const std::string& row, unsigned seed, double secondsAfterPlay, bool window)
    : dir((std::filesystem::temp_directory_path() / ("kestrune-bench-" + row)).string()) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // a fresh player every run: same start, same result
  EngineOptions o;
  o.headless = !window;
  o.seed = seed;
  o.seedGiven = true;
  o.dataDir = dir + "/data";
  o.offline = true;
  if (window) {
    // The 0 keeps a driver already set in the environment. Both settings come before the Engine is
    // built, so that they are in place when SDL starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // time the drawing, not the display's refresh
  }
  engine = std::make_unique<Engine>(o);
  app::registerGameScenarioCommands();
  app::registerSkillScenarioCommands();
  app::registerCameraScenarioCommands();
  if (!engine->scene().hasScene("ZenthoScene")) {
    error = "no play scene";
    return;
  }
  bench::MarkTutorialSeen(*engine);
  engine->scene().loadScene("ZenthoScene");
  engine->scene().applyPendingLoad();
  host = std::make_unique<app::EngineScenarioHost>(*engine);
  error = play(R"({"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
               R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"}, {"do": "wait", "seconds": )" +
               std::to_string(secondsAfterPlay) + "}");
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (error.empty() && (!maps || !maps->LoadFromFile || maps->LoadFromFile->childCount() == 0))
    error = "Play loaded no map";
  // Blocks from -20 to 60 give 20. After an error it stays 0.
  if (error.empty()) middleX = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
}

std::string PlayedMap::play(const std::string& steps) {
  app::Scenario s;
  std::string why;
  // The brackets are added here, so `steps` must be bare objects separated by commas.
  if (!s.parse(R"({"steps": [)" + steps + "]}", why)) return why;
  if (s.run(*host, dir) != 0) return "a scenario step failed (see the log)";
  return "";
}

FrameTime PlayedMap::timedFrame() {
  FrameTime t;
  // Drops the times of earlier ticks, so the sums below belong to this tick alone.
  engine->clearStepTimes();
  const auto t0 = std::chrono::steady_clock::now();
  engine->tick(app::EngineScenarioHost::kFrame, false);
  t.tick = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (double v : engine->libraryStepTimes()) t.box2d += v;
  for (double v : engine->stepTimes()) t.physics += v;
  return t;
}
