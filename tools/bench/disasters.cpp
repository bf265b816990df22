#include "tools/bench/disasters.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "game/map/MapManager.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/IceManager.h"
#include "game/skills/disasters/QuakeManager.h"
#include "game/skills/disasters/ThunderManager.h"
#include "game/skills/disasters/Volcano.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;        // map 20
constexpr int kTimedFrames = 500;      // 10 s at 0.02 s per frame
constexpr float kMovedDistance = 1.0f;  // a block this far from where it stood counts as moved

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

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

std::vector<Dovrel::Kestrune::ObjectBase*> mapObjects() {
  std::vector<Dovrel::Kestrune::ObjectBase*> out;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (maps && maps->LoadFromFile) maps->LoadFromFile->getComponentsInChildren(out, true);
  return out;
}

// What the skill did to the map's objects over the timed frames.
struct Outcome {
  int moved = 0;   // more than kMovedDistance from where they stood
  int broken = 0;  // dead or switched off
  int risen = 0;   // at some frame more than kRisenHeight above where they stood
};
constexpr float kRisenHeight = 5;

// One skill tapped at the middle of the largest map; `work` names what is missing from
// the skill's own work ("" when it happened).
BenchResult runSkillRow(const char* row, const char* skill, const std::function<std::string(const Outcome&)>& work) {
  BenchResult r;
  r.name = row;
  const std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // a fresh player every run: same start, same result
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
                     skill + R"("}, {"do": "wait", "frames": 2}])",
                 dir);
  if (!r.error.empty()) return r;

  std::vector<Dovrel::Kestrune::ObjectBase*> objects = mapObjects();
  std::vector<Vec2> startPos;
  for (auto* ob : objects) startPos.push_back(ob->node()->position2());

  // The tap by hand: its release frame is the first timed one.
  const Vec2 centre = e.renderer().outputSize() * 0.5f;
  host.touchBegin(centre);
  host.frame();
  host.touchEnd(centre);
  e.clearStepTimes();
  std::vector<double> tick, lib;
  std::vector<char> rose(objects.size(), 0);
  for (int i = 0; i < kTimedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(msSince(t0));
    double s = 0;
    for (double v : e.libraryStepTimes()) s += v;
    lib.push_back(s);
    e.clearStepTimes();
    if (i % 10 == 0)
      for (size_t k = 0; k < objects.size(); ++k)
        rose[k] |= objects[k]->node()->position2().y > startPos[k].y + kRisenHeight;
  }
  Outcome out;
  for (size_t i = 0; i < objects.size(); ++i) {
    out.risen += rose[i];
    if (objects[i]->IsDead() || !objects[i]->node()->activeInHierarchy()) ++out.broken;
    else if (Vec2::distance(objects[i]->node()->position2(), startPos[i]) > kMovedDistance) ++out.moved;
  }
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  const std::string missing = work(out);
  r.note = "Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(lib, 0.99)) + " max " + fmt(maxOf(lib)) +
           " ms; of " + std::to_string(objects.size()) + " map objects " + std::to_string(out.moved) + " moved, " +
           std::to_string(out.broken) + " broken, " + std::to_string(out.risen) + " risen; bodies " + std::to_string(e.physics().stats().bodies);
  if (out.moved + out.broken == 0) r.error = std::string(skill) + " moved and broke nothing on the map";
  else if (!missing.empty()) r.error = missing;
  return r;
}

}  // namespace

BenchResult benchSkillTornado() {
  return runSkillRow("skill-tornado", "Tornado", [](const Outcome& o) {
    return o.risen > 0 ? std::string() : std::string("the tornado lifted nothing");
  });
}

BenchResult benchSkillQuake() {
  return runSkillRow("skill-quake", "Quake", [](const Outcome&) {
    auto* q = Dovrel::Kestrune::QuakeManager::instance.get();
    return q && q->blocksThrown() > 0 ? std::string() : std::string("the quake threw no blocks");
  });
}

BenchResult benchSkillVolcano() {
  return runSkillRow("skill-volcano", "Volcano", [](const Outcome&) {
    int lava = 0;
    bool erupted = false;
    if (auto* pools = Dovrel::Kestrune::PoolManager::instance.get())
      for (Node* c : pools->skillObjHolder()->children())
        if (auto* v = c->getComponent<Dovrel::Kestrune::Volcano>()) {
          lava += v->lavaThrown();
          erupted |= std::string(v->phase()) != "rising" && std::string(v->phase()) != "idle";
        }
    return erupted && lava > 0 ? std::string() : std::string("the volcano did not erupt and throw lava");
  });
}

BenchResult benchSkillThunder() {
  return runSkillRow("skill-thunder", "Thunder", [](const Outcome&) {
    auto* m = Dovrel::Kestrune::ThunderManager::instance.get();
    return m && m->bolts() > 0 ? std::string() : std::string("no bolt struck");
  });
}

BenchResult benchSkillIce() {
  return runSkillRow("skill-ice", "Ice", [](const Outcome& o) {
    // The column has shattered by the end; what it shoved up shows it rose.
    return o.risen > 0 ? std::string() : std::string("no ice column rose under the city");
  });
}
