#include "tools/bench/played_skill.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;  // map 20

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

int brokenBlocks() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->IsDead();
  return n;
}

// What a row does between choosing the skill and timing.
struct Row {
  const char* name;
  const char* skill;
  int timedFrames;
  // Screen pixels from the view's centre: a tap when from == to, else a drag.
  Vec2 from, to;
};

BenchResult runRow(const Row& row) {
  BenchResult r;
  r.name = row.name;
  const std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  EngineOptions o;
  o.headless = true;
  o.seed = 11;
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
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (r.error.empty() && (!maps || !maps->LoadFromFile || maps->LoadFromFile->childCount() == 0))
    r.error = "Play loaded no map";
  if (!r.error.empty()) return r;
  const float mid = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
  r.error = play(host,
                 R"([{"do": "camera", "center": [)" + std::to_string(mid) + R"(, -5], "size": 45}, {"do": "selectSkill", "skill": ")" +
                     row.skill + R"("}, {"do": "wait", "frames": 2}])",
                 dir);
  if (!r.error.empty()) return r;
  const Vec2 centre = e.renderer().outputSize() * 0.5f;
  const Vec2 from = centre + row.from, to = centre + row.to;
  host.touchBegin(from);
  host.frame();
  constexpr int kMoves = 10;
  for (int i = 1; from != to && i <= kMoves; ++i) {
    host.touchMove(Vec2::lerp(from, to, static_cast<float>(i) / kMoves));
    host.frame();
  }
  host.touchEnd(to);
  e.clearStepTimes();
  std::vector<double> tick, lib;
  int peakBodies = 0, peakContacts = 0;
  for (int i = 0; i < row.timedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    double s = 0;
    for (double v : e.libraryStepTimes()) s += v;
    lib.push_back(s);
    e.clearStepTimes();
    const auto& st = e.physics().stats();
    peakBodies = std::max(peakBodies, st.bodies);
    peakContacts = std::max(peakContacts, st.contacts);
  }
  const int broken = brokenBlocks();
  if (broken == 0) {
    r.error = std::string("the ") + row.skill + " broke no block on the map";
    return r;
  }
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  r.note = "Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(lib, 0.99)) + " max " + fmt(maxOf(lib)) +
           " ms; blocks broken " + std::to_string(broken) + "; peak bodies " + std::to_string(peakBodies) +
           ", contacts " + std::to_string(peakContacts) + "; " + std::to_string(tick.size()) + " frames";
  return r;
}

}  // namespace

BenchResult benchSkillMeteorite() {
  return runRow({"skill-meteorite", "Meteorite", 500, {-300, 250}, {-60, 50}});
}

BenchResult benchSkillBlackHole() {
  return runRow({"skill-blackhole", "BlackHole", 520, {0, 0}, {0, 0}});
}

BenchResult benchSkillGravity() {
  return runRow({"skill-gravity", "GravityEffect", 500, {0, 0}, {0, 0}});
}

BenchResult benchSkillWorm() {
  return runRow({"skill-worm", "Worm", 800, {0, 0}, {0, 0}});
}
