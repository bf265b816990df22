#include "tools/bench/fire_city.h"

#include <algorithm>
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/fire/BurningObjectManager.h"
#include "game/map/MapManager.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;

bool play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (s.parse(R"({"steps": )" + steps + "}", error) && s.run(host, out) == 0) return true;
  std::fprintf(stderr, "fire-city: %s\n", error.empty() ? "a step failed" : error.c_str());
  return false;
}

std::string num(float v) { return std::to_string(v); }

int liveParticles(Scene& scene) {
  int n = 0;
  std::vector<ParticleSystem*> systems;
  for (Node* root : scene.roots()) {
    systems.clear();
    root->getComponentsInChildren(systems, false);
    for (ParticleSystem* p : systems) n += p->particleCount();
  }
  return n;
}

}  // namespace

BenchResult benchFireCity() {
  BenchResult r;
  r.name = "fire-city";
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  EngineOptions o;
  o.headless = true;
  o.seed = 13;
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
  // The menu is up at start: Play first, so that the drags reach the world.
  play(host, R"([{"do": "wait", "seconds": 1}, {"do": "press", "ui": "PlayButton"}, {"do": "wait", "seconds": 3},
                 {"do": "loadMap", "index": )" + std::to_string(kLargestMap) +
                 R"(}, {"do": "wait", "seconds": 1.5}])",
       dir);
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  const float left = maps ? maps->minBlocksX() : -50, right = maps ? maps->maxBlockX() : 50;
  // Views 45 high (80 wide) across the city, each painted left to right at four heights.
  constexpr float kHalfView = 70;
  std::string steps = R"([{"do": "selectSkill", "skill": "Fire"}, {"do": "wait", "frames": 2})";
  for (float x = left + kHalfView; x - kHalfView < right; x += 2 * kHalfView) {
    steps += R"(, {"do": "camera", "center": [)" + num(x) + R"(, -10], "size": 45})";
    for (float y : {-29.0f, -22.0f, -15.0f, -8.0f})
      steps += R"(, {"do": "drag", "from": [)" + num(x - kHalfView) + ", " + num(y) + R"(], "to": [)" +
               num(x + kHalfView) + ", " + num(y) + R"(], "seconds": 1.5})";
  }
  steps += "]";
  const bool painted = play(host, steps, dir);

  e.clearStepTimes();
  size_t peakBurning = 0;
  int peakParticles = 0;
  for (int i = 0; i < 1000; ++i) {  // 20 s at one step per frame
    host.frame();
    if (auto* fire = Dovrel::Kestrune::BurningObjectManager::instance.get())
      peakBurning = std::max(peakBurning, fire->objectsBurning.size());
    if (i % 25 == 0) peakParticles = std::max(peakParticles, liveParticles(e.scene()));
  }
  const int ticks = Dovrel::Kestrune::BurningObjectManager::instance
                        ? Dovrel::Kestrune::BurningObjectManager::instance->fireTicks()
                        : 0;
  std::vector<double> steps_ = e.stepTimes();
  r.medianMs = medianOf(steps_);
  r.p99Ms = percentileOf(steps_, 0.99);
  r.baselineMs = medianOf(e.libraryStepTimes());
  const double maxMs = steps_.empty() ? 0 : *std::max_element(steps_.begin(), steps_.end());
  r.note = std::string(painted && peakBurning > 0 && ticks > 0 ? "" : "NO FIRE; ") + "max " +
           std::to_string(maxMs).substr(0, 6) + " ms; peak burning " + std::to_string(peakBurning) +
           ", live particles " + std::to_string(peakParticles) + ", fire ticks " + std::to_string(ticks);
  if (!(painted && peakBurning > 0 && ticks > 0)) r.medianMs = r.p99Ms = 1e9;  // the work did not happen
  return r;
}
