#include "tools/bench/vines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/NutOfVinesManager.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/BlockBase.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kLargestMap = 19;  // map 20
constexpr int kNuts = 10;
constexpr int kTimedFrames = 1500;  // 30 s at 0.02 s per frame

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Standing walls with a vine size, one per tenth of the city from left to right.
std::vector<Vec2> wallsAcrossTheCity() {
  std::vector<Vec2> out;
  auto* maps = MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return out;
  std::vector<BlockBase*> blocks;
  maps->LoadFromFile->getComponentsInChildren(blocks, false);
  std::vector<BlockBase*> walls;
  for (BlockBase* b : blocks)
    if ((b->ID == NodeID::BrickWall || b->ID == NodeID::StoneWall || b->ID == NodeID::WoodenWall) &&
        DataBlock::vinesSizeInBlock.contains(b->ID))
      walls.push_back(b);
  std::sort(walls.begin(), walls.end(),
            [](BlockBase* a, BlockBase* b) { return a->node()->position2().x < b->node()->position2().x; });
  for (int i = 0; i < kNuts && !walls.empty(); ++i) {
    BlockBase* w = walls[std::min(walls.size() - 1, (walls.size() * (2 * i + 1)) / (2 * kNuts))];
    out.push_back(w->node()->position2());
  }
  return out;
}

struct Run {
  std::string error;
  std::vector<double> tick, box2d;
  int nuts = 0, overgrown = 0, hits = 0;
};

// The map played; with `plant`, ten nuts tapped; then the timed frames.
Run runMap(bool plant) {
  Run run;
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  EngineOptions o;
  o.headless = true;
  o.seed = 17;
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
                         {"do": "wait", "seconds": 1}, {"do": "selectSkill", "skill": "NutOfVines"},
                         {"do": "wait", "frames": 2}])",
                   dir);
  if (!run.error.empty()) return run;
  std::string taps = "[";
  for (Vec2 p : wallsAcrossTheCity()) {
    const std::string at = fmt(p.x) + ", " + fmt(p.y);
    taps += std::string(taps.size() > 1 ? ", " : "") + R"({"do": "camera", "center": [)" + at +
            R"(], "size": 30}, )" + (plant ? R"({"do": "tap", "world": [)" + at + "]}, " : "") +
            R"({"do": "wait", "frames": 3})";
  }
  run.error = play(host, taps + "]", dir);
  if (!run.error.empty()) return run;

  if (auto* skill = NutOfVinesManager::instance.get())
    for (const auto& n : skill->nutOfVineExited) run.nuts += n && n->node()->activeInHierarchy();
  e.clearStepTimes();
  for (int i = 0; i < kTimedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    run.tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    double lib = 0;
    for (double s : e.libraryStepTimes()) lib += s;
    run.box2d.push_back(lib);
    e.clearStepTimes();
  }
  if (const VinesSpearManager* vines = VinesSpearManager::instance.get()) {
    run.overgrown = vines->blocksOvergrown();
    run.hits = vines->vineHits();
  }
  return run;
}

}  // namespace

BenchResult benchSkillVines() {
  BenchResult r;
  r.name = "skill-vines";
  Run idle = runMap(false);
  Run vines = runMap(true);
  r.error = !vines.error.empty() ? vines.error : idle.error;
  if (!r.error.empty()) return r;
  if (vines.nuts < kNuts || vines.hits == 0 || vines.overgrown <= vines.nuts) {
    r.error = "the vines did not grow (nuts " + std::to_string(vines.nuts) + ", blocks overgrown " +
              std::to_string(vines.overgrown) + ", vine hits " + std::to_string(vines.hits) + ")";
    return r;
  }
  r.medianMs = medianOf(vines.tick);
  r.p99Ms = percentileOf(vines.tick, 0.99);
  r.maxMs = maxOf(vines.tick);
  r.baselineMs = medianOf(idle.tick);
  r.note = "baseline: the same map and camera moves without nuts; Box2D median " + fmt(medianOf(vines.box2d)) +
           " ms; nuts " + std::to_string(vines.nuts) + ", blocks overgrown " + std::to_string(vines.overgrown) +
           ", vine hits " + std::to_string(vines.hits);
  return r;
}
