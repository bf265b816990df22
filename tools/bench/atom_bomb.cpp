#include "tools/bench/atom_bomb.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;

// Runs the scenario steps in `json` on the host.
void play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error) || s.run(host, out) != 0)
    std::fprintf(stderr, "atom-bomb-city: %s\n", error.empty() ? "a step failed" : error.c_str());
}

}  // namespace

BenchResult benchAtomBombCity() {
  BenchResult r;
  r.name = "atom-bomb-city";
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  EngineOptions o;
  o.headless = true;
  o.seed = 11;
  o.seedGiven = true;
  o.dataDir = dir + "/data";
  Engine e(o);
  app::registerGameScenarioCommands();
  app::registerSkillScenarioCommands();
  app::registerCameraScenarioCommands();
  if (!e.scene().hasScene("ZenthoScene")) {
    r.note = "no play scene";
    return r;
  }
  e.scene().loadScene("ZenthoScene");
  e.scene().applyPendingLoad();
  app::EngineScenarioHost host(e);
  play(host, R"([{"do": "wait", "frames": 2}, {"do": "loadMap", "index": )" + std::to_string(kLargestMap) +
                 R"(}, {"do": "wait", "seconds": 1}])",
       dir);
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  float mid = maps ? (maps->minBlocksX() + maps->maxBlockX()) * 0.5f : 0;
  play(host,
       R"([{"do": "camera", "center": [)" + std::to_string(mid) +
           R"(, -5], "size": 45}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2},
             {"do": "tap", "screen": [640, 360]}, {"do": "wait", "seconds": 2.2}])",
       dir);
  e.clearStepTimes();
  int peakBodies = 0, peakJoints = 0, peakContacts = 0;
  size_t peakPieces = 0;
  for (int i = 0; i < 500; ++i) {  // 10 s at one step per frame
    host.frame();
    const auto& st = e.physics().stats();
    peakBodies = std::max(peakBodies, st.bodies);
    peakJoints = std::max(peakJoints, st.joints);
    peakContacts = std::max(peakContacts, st.contacts);
    if (auto* pools = Dovrel::Kestrune::PoolManager::instance.get())
      if (Node* h = pools->breakPartHolder()) peakPieces = std::max(peakPieces, h->childCount());
  }
  r.medianMs = medianOf(e.stepTimes());
  r.p99Ms = percentileOf(e.stepTimes(), 0.99);
  r.baselineMs = medianOf(e.libraryStepTimes());
  r.note = "p99 Box2D " + std::to_string(percentileOf(e.libraryStepTimes(), 0.99)).substr(0, 6) + " ms; peak bodies " +
           std::to_string(peakBodies) + ", joints " + std::to_string(peakJoints) + ", contacts " +
           std::to_string(peakContacts) + ", pieces " + std::to_string(peakPieces);
  return r;
}
