#include "tools/bench/people_city.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "game/people/HumanControl.h"

using namespace engine;
using Dovrel::Kestrune::HumanControl;
using Dovrel::Kestrune::MapManager;

namespace {

constexpr int kLargestMap = 19;      // map 20
constexpr int kWalkFrames = 500;     // 10 s at 0.02 s per frame
constexpr int kAfterFrames = 500;    // 10 s after the impact
constexpr int kMaxFramesToImpact = 750;

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::vector<HumanControl*> people() {
  std::vector<HumanControl*> out;
  if (MapManager* maps = MapManager::instance.get(); maps && maps->LoadFromFile)
    maps->LoadFromFile->getComponentsInChildren(out, true);
  return out;
}

int dead(const std::vector<HumanControl*>& all) {
  int n = 0;
  for (HumanControl* h : all) n += h->isDead;
  return n;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

BenchResult benchPeopleCity() {
  BenchResult r;
  r.name = "people-city";
  const std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench-people").string();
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
    r.error = "no play scene";
    return r;
  }
  e.scene().loadScene("ZenthoScene");
  e.scene().applyPendingLoad();
  app::EngineScenarioHost host(e);
  r.error = play(host,
                 R"([{"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
                     R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"},
                       {"do": "wait", "seconds": 1}])",
                 dir);
  if (!r.error.empty()) return r;
  const std::vector<HumanControl*> all = people();
  if (all.size() < 20) {
    r.error = "the map has " + std::to_string(all.size()) + " people";
    return r;
  }
  int humanBodies = 0;
  for (HumanControl* h : all) humanBodies += static_cast<int>(h->partsRb2.size());

  std::vector<double> tick, box2d;
  auto timedFrame = [&] {
    e.clearStepTimes();
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    double lib = 0;
    for (double s : e.libraryStepTimes()) lib += s;
    box2d.push_back(lib);
  };
  for (int i = 0; i < kWalkFrames; ++i) timedFrame();
  const int walkedBodies = e.physics().stats().bodies, awakeWalking = e.physics().stats().awakeBodies;
  const int deadBefore = dead(all);

  MapManager* maps = MapManager::instance.get();
  const float mid = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
  r.error = play(host,
                 R"([{"do": "camera", "center": [)" + std::to_string(mid) +
                     R"(, -5], "size": 45}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2}])",
                 dir);
  if (!r.error.empty()) return r;
  const Vec2 centre = e.renderer().outputSize() * 0.5f;
  host.touchBegin(centre);
  host.frame();
  host.touchEnd(centre);
  int impact = -1;
  for (int i = 0;; ++i) {
    timedFrame();
    if (impact < 0) {
      if (dead(all) > deadBefore) impact = i;
      else if (i >= kMaxFramesToImpact) break;
    } else if (i >= impact + kAfterFrames) {
      break;
    }
  }
  const int deadAfter = dead(all);
  if (impact < 0 || deadAfter <= deadBefore) {
    r.error = "the atom bomb killed nobody (" + std::to_string(deadAfter) + " dead)";
    return r;
  }
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(box2d);
  r.note = std::to_string(all.size()) + " people, " + std::to_string(humanBodies) + " human bodies of " +
           std::to_string(walkedBodies) + " (" + std::to_string(awakeWalking) + " awake after 10 s of walking); " +
           std::to_string(deadBefore) + " dead before the blast, " + std::to_string(deadAfter) +
           " after; Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(box2d, 0.99)) + " ms; " +
           std::to_string(tick.size()) + " frames";
  return r;
}
