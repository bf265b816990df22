/*
 * Runs a skill on a fresh headless engine in two scenarios, then ticks that engine directly for
 * the measurements. The first scenario selects the map, presses Play and selects the skill; only
 * then is `taps` asked, since its points may depend on the loaded map. The second scenario plays
 * the camera moves and taps. Any failure returns early with `error` set and no times.
 */
#include "tools/bench/skill_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;  // map 20

// `steps` is a whole JSON array, brackets included. An empty result means that each step
// succeeded.
std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

SkillRun runSkillOnLargestMap(unsigned seed, const std::string& skill,
                              const std::function<std::vector<Vec2>()>& taps, int timedFrames,
                              const std::function<void()>& during) {
  SkillRun run;
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  // With an error code the removal does not throw; a failure is ignored. Clearing the folder keeps
  // the data of an earlier run out of this one.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  EngineOptions o;
  o.headless = true;
  o.seed = seed;
  o.seedGiven = true;
  o.dataDir = dir + "/data";
  o.offline = true;
  Engine e(o);
  app::registerGameScenarioCommands();
  app::registerSkillScenarioCommands();
  app::registerCameraScenarioCommands();
  if (!e.scene().hasScene("ZenthoScene")) {
    run.error = "no play scene";
    return run;
  }
  e.scene().loadScene("ZenthoScene");
  e.scene().applyPendingLoad();
  app::EngineScenarioHost host(e);
  run.error = play(host,
                   R"([{"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
                       R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"},
                         {"do": "wait", "seconds": 1}, {"do": "selectSkill", "skill": ")" + skill +
                       R"("}, {"do": "wait", "frames": 2}])",
                   dir);
  if (!run.error.empty()) return run;
  std::string steps = "[";
  for (Vec2 p : taps()) {
    const std::string at = num(p.x) + ", " + num(p.y);
    // The comma is left out while the text is still just "[", so an empty list gives the valid
    // array "[]". The point (12.5, -3) becomes "12.500, -3.000" for both the camera and the tap.
    steps += std::string(steps.size() > 1 ? ", " : "") + R"({"do": "camera", "center": [)" + at +
             R"(], "size": 30}, {"do": "tap", "world": [)" + at + R"(]}, {"do": "wait", "frames": 12})";
  }
  run.error = play(host, steps + "]", dir);
  if (!run.error.empty()) return run;
  // Drops the step times gathered during the scenarios, which would otherwise count towards the
  // first timed frame.
  e.clearStepTimes();
  for (int i = 0; i < timedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    run.tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // Sums the library steps recorded for this tick; with none recorded the frame gets 0.
    double lib = 0;
    for (double s : e.libraryStepTimes()) lib += s;
    run.box2d.push_back(lib);
    e.clearStepTimes();
    // Called after both times are stored, so its cost is not in this frame's tick.
    if (during) during();
  }
  return run;
}
