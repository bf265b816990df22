#include "tools/bench/special_skills.h"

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
#include "engine/scene/Scene.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/special/LaserSwordManager.h"
#include "game/skills/special/TeleportGate.h"
#include "game/skills/special/ToiletMotherShipControl.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;  // map 20

std::string num(float v) { return std::to_string(v); }

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The play scene with the largest map loaded through Play and the view over its middle.
struct MiddleOfLargestMap {
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::unique_ptr<Engine> engine;
  std::unique_ptr<app::EngineScenarioHost> host;
  float middleX = 0;
  std::string error;

  MiddleOfLargestMap() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // a fresh player every run
    EngineOptions o;
    o.headless = true;
    o.seed = 17;
    o.seedGiven = true;
    o.dataDir = dir + "/data";
    o.offline = true;
    engine = std::make_unique<Engine>(o);
    app::registerGameScenarioCommands();
    app::registerSkillScenarioCommands();
    app::registerCameraScenarioCommands();
    if (!engine->scene().hasScene("ZenthoScene")) {
      error = "no play scene";
      return;
    }
    engine->scene().loadScene("ZenthoScene");
    engine->scene().applyPendingLoad();
    host = std::make_unique<app::EngineScenarioHost>(*engine);
    error = play(R"([{"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
                 R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"},
                   {"do": "wait", "seconds": 1}])");
    auto* maps = Dovrel::Kestrune::MapManager::instance.get();
    if (error.empty() && (!maps || !maps->LoadFromFile || maps->LoadFromFile->childCount() == 0))
      error = "Play loaded no map";
    if (!error.empty()) return;
    middleX = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
    error = play(R"([{"do": "camera", "center": [)" + num(middleX) + R"(, -5], "size": 45}])");
  }

  // Runs scenario steps (a JSON array); "" or what went wrong.
  std::string play(const std::string& steps) {
    app::Scenario s;
    std::string why;
    if (!s.parse(R"({"steps": )" + steps + "}", why)) return why;
    if (s.run(*host, dir) != 0) return "a scenario step failed (see the log)";
    return "";
  }

  // Times `frames` frames from now, filling the row's figures.
  void time(int frames, BenchResult& r, const std::function<void()>& eachFrame = {}) {
    std::vector<double> tick, lib;
    for (int i = 0; i < frames; ++i) {
      engine->clearStepTimes();
      auto t0 = std::chrono::steady_clock::now();
      engine->tick(app::EngineScenarioHost::kFrame, false);
      tick.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      double s = 0;
      for (double v : engine->libraryStepTimes()) s += v;
      lib.push_back(s);
      if (eachFrame) eachFrame();
    }
    r.medianMs = medianOf(tick);
    r.p99Ms = percentileOf(tick, 0.99);
    r.maxMs = maxOf(tick);
    r.baselineMs = medianOf(lib);
    r.note = "Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(lib, 0.99)) + " max " + fmt(maxOf(lib)) +
             " ms; " + std::to_string(frames) + " frames";
  }
};

int deadBlocks() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->IsDead();
  return n;
}

int teleported() {
  auto* pools = Dovrel::Kestrune::PoolManager::instance.get();
  if (!pools || !pools->skillObjHolder()) return 0;
  std::vector<Dovrel::Kestrune::TeleportGate*> gates;
  pools->skillObjHolder()->getComponentsInChildren(gates, false);
  int n = 0;
  for (auto* g : gates) n += g->teleportedCount();
  return n;
}

}  // namespace

BenchResult benchSkillTeleport() {
  BenchResult r;
  r.name = "skill-teleport";
  MiddleOfLargestMap m;
  r.error = m.error;
  if (!r.error.empty()) return r;
  // The entry high over the middle, the exit 30 units to its right; the bomb falls from
  // the top of the view into the entry.
  const float x = m.middleX;
  r.error = m.play(R"([{"do": "selectSkill", "skill": "Teleport"}, {"do": "wait", "frames": 2},
                      {"do": "tap", "world": [)" + num(x) + R"(, 20]}, {"do": "wait", "frames": 5},
                      {"do": "tap", "world": [)" + num(x + 30) + R"(, 20]}, {"do": "wait", "seconds": 1},
                      {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2},
                      {"do": "tap", "world": [)" + num(x) + R"(, 0]}])");
  if (!r.error.empty()) return r;
  m.time(500, r);
  const int through = teleported(), broken = deadBlocks();
  r.note += "; teleported " + std::to_string(through) + ", blocks broken " + std::to_string(broken);
  if (through == 0 || broken == 0)
    r.error = "the atom bomb did not go through the gate and explode (teleported " + std::to_string(through) +
              ", blocks broken " + std::to_string(broken) + ")";
  return r;
}

BenchResult benchSkillMothership() {
  BenchResult r;
  r.name = "skill-mothership";
  MiddleOfLargestMap m;
  r.error = m.error;
  if (!r.error.empty()) return r;
  r.error = m.play(R"([{"do": "selectSkill", "skill": "ToiletMotherShip"}, {"do": "wait", "frames": 2},
                      {"do": "tap", "world": [)" + num(m.middleX) + R"(, -26]}])");
  if (!r.error.empty()) return r;
  // The ship records its hits; it is gone from the holder once back in its pool.
  int hits = 0, explosions = 0;
  bool seen = false, returned = false;
  m.time(900, r, [&] {
    std::vector<Dovrel::Kestrune::ToiletMotherShipControl*> ships;
    if (auto* pools = Dovrel::Kestrune::PoolManager::instance.get())
      pools->skillObjHolder()->getComponentsInChildren(ships, false);
    for (auto* s : ships) {
      seen = true;
      hits = s->beamHits();
      explosions = s->laserExplosions();
    }
    if (seen && ships.empty()) returned = true;
  });
  r.note += "; beam hits " + std::to_string(hits) + ", laser explosions " + std::to_string(explosions) +
            ", blocks broken " + std::to_string(deadBlocks()) + (returned ? ", ship left the map" : ", ship still there");
  if (hits == 0 || explosions == 0 || !returned)
    r.error = "the mothership did not burn the city and leave (beam hits " + std::to_string(hits) + ", explosions " +
              std::to_string(explosions) + (returned ? ")" : ", not returned)");
  return r;
}

BenchResult benchSkillLaserSword() {
  BenchResult r;
  r.name = "skill-laser-sword";
  MiddleOfLargestMap m;
  r.error = m.error;
  if (!r.error.empty()) return r;
  // Ten strokes: one fast zig-zag swipe across the buildings at the middle, one frame per
  // leg. The first move starts the drag and each later one records a sample 12 or more
  // units on: eleven samples, ten strokes between them.
  const float x = m.middleX;
  std::string through;
  for (int i = 1; i < 12; ++i)
    through += std::string(i > 1 ? ", " : "") + "[" + num(x - 45 + 7.5f * i) + ", " + num(i % 2 ? -12.0f : -24.0f) + "]";
  r.error = m.play(R"([{"do": "selectSkill", "skill": "Laser"}, {"do": "wait", "frames": 2},
                      {"do": "drag", "from": [)" + num(x - 45) + R"(, -18], "through": [)" + through +
                   R"(], "to": [)" + num(x + 45) + R"(, -18], "seconds": 0.2}])");
  if (!r.error.empty()) return r;
  m.time(300, r);
  const auto* sword = Dovrel::Kestrune::LaserSwordManager::instance.get();
  const int strokes = sword ? sword->strokesCut() : 0, pushed = sword ? sword->objectsPushed() : 0;
  r.note += "; strokes " + std::to_string(strokes) + ", objects pushed " + std::to_string(pushed) + ", blocks broken " +
            std::to_string(deadBlocks());
  if (strokes < 10 || pushed == 0)
    r.error = "the laser sword did not cut ten strokes through the city (strokes " + std::to_string(strokes) +
              ", pushed " + std::to_string(pushed) + ")";
  return r;
}
