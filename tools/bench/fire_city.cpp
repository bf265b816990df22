#include "tools/bench/fire_city.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/fire/BurningObjectManager.h"
#include "game/map/MapManager.h"
#include "tools/bench/PlayedMap.h"

using namespace engine;

namespace {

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
  PlayedMap m(r.name, 13);
  r.error = m.error;
  if (!r.error.empty()) return r;
  Engine& e = *m.engine;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  const float left = maps->minBlocksX(), right = maps->maxBlockX();
  // Views 45 high (80 wide) across the city, each painted left to right at four heights.
  constexpr float kHalfView = 70;
  std::string steps = R"({"do": "selectSkill", "skill": "Fire"}, {"do": "wait", "frames": 2})";
  for (float x = left + kHalfView; x - kHalfView < right; x += 2 * kHalfView) {
    steps += R"(, {"do": "camera", "center": [)" + num(x) + R"(, -10], "size": 45})";
    for (float y : {-29.0f, -22.0f, -15.0f, -8.0f})
      steps += R"(, {"do": "drag", "from": [)" + num(x - kHalfView) + ", " + num(y) + R"(], "to": [)" +
               num(x + kHalfView) + ", " + num(y) + R"(], "seconds": 1.5})";
  }
  r.error = m.play(steps);
  if (!r.error.empty()) return r;

  e.clearStepTimes();
  size_t peakBurning = 0;
  int peakParticles = 0;
  for (int i = 0; i < 1000; ++i) {  // 20 s at one step per frame
    m.host->frame();
    if (auto* fire = Dovrel::Kestrune::BurningObjectManager::instance.get())
      peakBurning = std::max(peakBurning, fire->objectsBurning.size());
    if (i % 25 == 0) peakParticles = std::max(peakParticles, liveParticles(e.scene()));
  }
  const int ticks = Dovrel::Kestrune::BurningObjectManager::instance
                        ? Dovrel::Kestrune::BurningObjectManager::instance->fireTicks()
                        : 0;
  std::vector<double> stepMs = e.stepTimes();
  r.medianMs = medianOf(stepMs);
  r.p99Ms = percentileOf(stepMs, 0.99);
  r.baselineMs = medianOf(e.libraryStepTimes());
  r.maxMs = maxOf(stepMs);
  r.note = "peak burning " + std::to_string(peakBurning) + ", live particles " + std::to_string(peakParticles) +
           ", fire ticks " + std::to_string(ticks);
  if (peakBurning == 0 || ticks == 0) r.error = "the city did not burn (" + r.note + ")";
  return r;
}
