#include "tools/bench/cars_city.h"

#include <algorithm>
#include <cmath>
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
#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "game/people/VehicleControl.h"
#include "game/world/BlockBase.h"

using namespace engine;
using Dovrel::Kestrune::VehicleControl;

namespace {

constexpr int kLargestMap = 19;  // map 20
constexpr int kDrivingFrames = 150;     // 3 s at 0.02 s per frame
constexpr int kMaxFramesToImpact = 750;
constexpr int kAftermathFrames = 500;   // 10 s after the blast, timed

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::vector<VehicleControl*> cars() {
  std::vector<VehicleControl*> out;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (maps && maps->LoadFromFile) maps->LoadFromFile->getComponentsInChildren(out, true);
  return out;
}

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

BenchResult benchCarsCity() {
  BenchResult r;
  r.name = "cars-city";
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench-cars").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // a fresh player every run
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
                     R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"}])",
                 dir);
  if (!r.error.empty()) return r;
  std::vector<VehicleControl*> all = cars();
  if (all.empty()) {
    r.error = "the map has no cars";
    return r;
  }
  std::vector<Ref<Body>> bodies;
  std::vector<float> startX;
  for (VehicleControl* c : all) {
    bodies.emplace_back(c->bodyRb2.get());
    startX.push_back(c->bodyRb2 ? c->bodyRb2->position().x : 0);
  }

  std::vector<double> tickMs, box2dMs;
  auto timedFrame = [&] {
    e.clearStepTimes();
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tickMs.push_back(msSince(t0));
    double lib = 0;
    for (double s : e.libraryStepTimes()) lib += s;
    box2dMs.push_back(lib);
  };
  for (int i = 0; i < kDrivingFrames; ++i) host.frame();
  float drove = 0;
  Vec2 target{0, 0};  // the hindmost car
  for (size_t i = 0; i < bodies.size(); ++i)
    if (Body* b = bodies[i].get()) {
      drove = std::max(drove, b->position().x - startX[i]);
      if (target.x == 0 || b->position().x < target.x) target = b->position();
    }

  // The bomb by hand just behind the cars of the approach road, so that they are among
  // the first objects its blast finds (the town's blocks come first in query order); the
  // tap mid-view, clear of the skill bar (the bomb falls from the top edge above it).
  r.error = play(host,
                 R"([{"do": "camera", "center": [)" + std::to_string(target.x + 4) +
                     R"(, -12], "size": 25}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2},
                     {"do": "tap", "world": [)" + std::to_string(target.x - 6) + ", -12" +
                     "]}]",
                 dir);
  if (!r.error.empty()) return r;
  auto hit = [] {
    for (VehicleControl* c : cars())
      if (c->getDamageFirstTime) return true;
    return false;
  };
  int fall = 0;
  while (!hit() && fall++ < kMaxFramesToImpact) host.frame();
  // A second bomb on the city's middle: the timed frames are those of a busy city with
  // its cars burning.
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  const float mid = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
  r.error = play(host,
                 R"([{"do": "camera", "center": [)" + std::to_string(mid) +
                     R"(, -5], "size": 45}, {"do": "wait", "frames": 2}, {"do": "tap", "world": [)" +
                     std::to_string(mid) + ", -5]}]",
                 dir);
  if (!r.error.empty()) return r;
  auto midBroken = [&] {
    std::vector<Dovrel::Kestrune::BlockBase*> blocks;
    maps->LoadFromFile->getComponentsInChildren(blocks, true);
    for (auto* b : blocks)
      if (b->isBroken && std::abs(b->node()->position2().x - mid) < 30) return true;
    return false;
  };
  fall = 0;
  while (!midBroken() && fall++ < kMaxFramesToImpact) host.frame();
  for (int i = 0; i < kAftermathFrames; ++i) timedFrame();

  int burnt = 0, damaged = 0;
  for (VehicleControl* c : cars()) {
    burnt += c->IsBurning();
    damaged += c->getDamageFirstTime;
  }
  r.medianMs = medianOf(tickMs);
  r.p99Ms = percentileOf(tickMs, 0.99);
  r.maxMs = maxOf(tickMs);
  r.baselineMs = medianOf(box2dMs);
  r.note = std::to_string(all.size()) + " cars, the farthest drove " + fmt(drove) + " units; " +
           std::to_string(damaged) + " damaged, " + std::to_string(burnt) + " burning; Box2D p99 " +
           fmt(percentileOf(box2dMs, 0.99)) + " ms; " + std::to_string(tickMs.size()) + " frames";
  if (drove < 2 || burnt == 0) r.error = "no car drove or none burnt (" + r.note + ")";
  return r;
}
