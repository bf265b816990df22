#include "tools/bench/skill_row.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;  // map 20

std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": [)" + steps + "]}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

}  // namespace

int brokenMapBlocks() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->IsDead();
  return n;
}

int damagedMapObjects() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->health() < o->maxHealth;
  return n;
}

BenchResult runSkillRow(const SkillRow& row) {
  BenchResult r;
  r.name = row.name;
  const std::string dir = (std::filesystem::temp_directory_path() / ("kestrune-bench-" + row.name)).string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // a fresh player every run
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
                 R"({"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
                     R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"},
                        {"do": "wait", "seconds": 1})",
                 dir);
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (r.error.empty() && (!maps || !maps->LoadFromFile || maps->LoadFromFile->childCount() == 0))
    r.error = "Play loaded no map";
  if (!r.error.empty()) return r;
  const float mid = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
  const std::string steps = row.prepare ? row.prepare(mid) : replaceAll(row.steps, "{mid}", std::to_string(mid));
  r.error = play(host, steps, dir);
  if (r.error.empty() && row.armed) row.armed();
  if (r.error.empty() && !row.use.empty()) r.error = play(host, replaceAll(row.use, "{mid}", std::to_string(mid)), dir);
  if (!r.error.empty()) return r;

  std::vector<double> tick, lib, whole;
  const int frames = static_cast<int>(row.seconds / app::EngineScenarioHost::kFrame + 0.5);
  e.clearStepTimes();
  for (int i = 0; i < frames && !(row.done && row.done()); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    double s = 0;
    for (double v : e.libraryStepTimes()) s += v;
    lib.push_back(s);
    s = 0;
    for (double v : e.stepTimes()) s += v;
    whole.push_back(s);
    e.clearStepTimes();
  }
  if (row.check) r.error = row.check();
  if (!r.error.empty()) return r;
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  r.note = "physics step median " + fmt(medianOf(whole)) + " ms; Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(lib, 0.99)) + " ms; " +
           std::to_string(tick.size()) + " frames; objects damaged " + std::to_string(damagedMapObjects()) +
           ", blocks broken " + std::to_string(brokenMapBlocks());
  return r;
}
