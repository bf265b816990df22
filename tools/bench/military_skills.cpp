#include "tools/bench/military_skills.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "game/skills/military/A10WarthogBullet.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/military/Tank.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;    // map 20
constexpr int kTimedFrames = 500;  // 10 s at 0.02 s per frame

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::string num(float v) { return std::to_string(v); }
std::string point(float x, float y) { return "[" + num(x) + ", " + num(y) + "]"; }

// Blocks of the map that lost health.
int damagedBlocks() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->IsDead() || o->health() < o->maxHealth;
  return n;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// What a row plays: the skill, the gesture steps for the map's middle x, and the count of
// the skill's explosions so far.
struct SkillRun {
  const char* row;
  const char* skill;
  std::function<std::string(float mid)> gesture;
  std::function<int()> explosions;
  const char* counted = "explosions";  // what `explosions` counts, for the note
};

BenchResult runSkill(const SkillRun& s) {
  BenchResult r;
  r.name = s.row;
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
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
  // A second after choosing the skill: the first choice of a skill with a first-use hint
  // stores a settings key, saved 0.5 s later, and that one save is not the skill's work.
  r.error = play(host,
                 R"([{"do": "camera", "center": )" + point(mid, -5) + R"(, "size": 45}, {"do": "selectSkill", "skill": ")" +
                     s.skill + R"("}, {"do": "wait", "seconds": 1}])",
                 dir);
  if (r.error.empty()) r.error = play(host, "[" + s.gesture(mid) + "]", dir);
  if (!r.error.empty()) return r;

  const int damagedBefore = damagedBlocks();
  e.clearStepTimes();
  std::vector<double> tick, box2d, physics;
  int peakBodies = 0;
  for (int i = 0; i < kTimedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    double lib = 0;
    for (double v : e.libraryStepTimes()) lib += v;
    box2d.push_back(lib);
    double whole = 0;
    for (double v : e.stepTimes()) whole += v;
    physics.push_back(whole);
    e.clearStepTimes();
    peakBodies = std::max(peakBodies, e.physics().stats().bodies);
  }
  const int explosions = s.explosions();
  const int damaged = damagedBlocks();
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(box2d);
  size_t busiest = 0;
  for (size_t i = 0; i < tick.size(); ++i)
    if (tick[i] > tick[busiest]) busiest = i;
  r.note = "busiest frame " + std::to_string(busiest) + ": " + fmt(tick[busiest]) + " ms (Box2D " + fmt(box2d[busiest]) +
           ", physics " + fmt(physics[busiest]) + "); physics step median " + fmt(medianOf(physics)) + " ms; Box2D p99 " + fmt(percentileOf(box2d, 0.99)) + " max " + fmt(maxOf(box2d)) + " ms; " + s.counted + " " +
           std::to_string(explosions) + ", blocks damaged " + std::to_string(damaged) + " (before " +
           std::to_string(damagedBefore) + "), peak bodies " + std::to_string(peakBodies);
  if (explosions == 0 || damaged <= damagedBefore)
    r.error = std::string(s.skill) + " did no work on the map (" + s.counted + " " + std::to_string(explosions) +
              ", blocks damaged " + std::to_string(damaged) + ")";
  return r;
}

}  // namespace

BenchResult benchSkillRpg() {
  // Three rockets in 10 s; the first leaves at the release.
  return runSkill({"skill-rpg", "rpg",
                   [](float mid) {
                     return R"({"do": "drag", "from": )" + point(mid - 30, 0) + R"(, "to": )" + point(mid - 24, -4) +
                            R"(, "seconds": 0.3})";
                   },
                   [] { return Dovrel::Kestrune::RpgBullet::explosions; }});
}

BenchResult benchSkillCruise() {
  return runSkill({"skill-cruise", "CruiseMissile",
                   [](float mid) {
                     return R"({"do": "drag", "path": [)" + point(mid - 40, 10) + ", " + point(mid - 20, 8) + ", " +
                            point(mid - 5, 0) + ", " + point(mid, -20) + R"(], "seconds": 1.5})";
                   },
                   [] { return Dovrel::Kestrune::CruiseMissile::explosions; }});
}

BenchResult benchSkillA10() {
  // A diving run across the middle; every round that hits counts.
  return runSkill({"skill-a10", "A10Warthog",
                   [](float mid) {
                     return R"({"do": "drag", "from": )" + point(mid - 30, 10) + R"(, "to": )" + point(mid + 20, -5) +
                            R"(, "seconds": 0.3})";
                   },
                   [] { return Dovrel::Kestrune::A10WarthogBullet::hits; }, "round hits"});
}

BenchResult benchSkillTank() {
  // Ten taps, five on each side of the middle: ten tanks drive in and open fire.
  return runSkill({"skill-tank", "Tank",
                   [](float mid) {
                     std::string steps;
                     for (int i = 0; i < 10; ++i) {
                       const float x = mid + (i % 2 ? 1.0f : -1.0f) * (5.0f + 3.0f * static_cast<float>(i / 2));
                       steps += std::string(i ? ", " : "") + R"({"do": "tap", "world": )" + point(x, -20) + "}";
                     }
                     return steps;
                   },
                   [] { return Dovrel::Kestrune::Tank::cannonHits; }, "cannon hits"});
}
