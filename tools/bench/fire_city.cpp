/*
 * Burns the same city twice, once to time it and once to look at one frame. The first game runs
 * without a window, yields the step times and remembers which frame had the most quads. The second
 * is built from the same seed and steps, advanced to that frame and handed to compareRender, whose
 * ratio becomes a check of the row. burningCity sets up both games, so a change there changes both
 * alike, as the replay needs.
 */
#include "tools/bench/fire_city.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/fire/BurningObjectManager.h"
#include "game/map/MapManager.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/render_compare.h"
#include "tools/bench/skill_row.h"

using namespace engine;

namespace {

constexpr unsigned kSeed = 13;
constexpr int kFrames = 1000;       // 20 s at one step per frame
constexpr int kRenderFrames = 60;   // timed frames of each render loop
// The most the engine's render may cost as a multiple of the bare loop's.
constexpr double kRenderLimit = 1.25;

std::string num(float v) { return std::to_string(v); }

// Sums the particles of every root's tree. The list is emptied before each root, so no system of
// an earlier root is counted twice.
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

// The city played and set alight: views 45 high (80 wide) across it, each painted left to
// right at four heights; then the camera watches the middle of the city.
std::unique_ptr<PlayedMap> burningCity(const std::string& row, bool window, std::string& error) {
  auto m = std::make_unique<PlayedMap>(row, kSeed, 1, window);
  // The map is returned even when it failed, so a caller must look at error before using it.
  error = m->error;
  if (!error.empty()) return m;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  const float left = maps->minBlocksX(), right = maps->maxBlockX();
  constexpr float kHalfView = 70;
  std::string steps = R"({"do": "selectSkill", "skill": "Fire"}, {"do": "wait", "frames": 2})";
  // Each stroke is 140 wide and starts where the one before ended. With left 0 and right 300 the
  // centres are 70, 210 and 350; the last stroke runs on to 420, so the right edge is covered too.
  for (float x = left + kHalfView; x - kHalfView < right; x += 2 * kHalfView) {
    steps += R"(, {"do": "camera", "center": [)" + num(x) + R"(, -10], "size": 45})";
    for (float y : {-29.0f, -22.0f, -15.0f, -8.0f})
      steps += R"(, {"do": "drag", "from": [)" + num(x - kHalfView) + ", " + num(y) + R"(], "to": [)" +
               num(x + kHalfView) + ", " + num(y) + R"(], "seconds": 1.5})";
  }
  steps += R"(, {"do": "camera", "center": [)" + num(m->middleX) + R"(, -10], "size": 45})";
  error = m->play(steps);
  return m;
}

}  // namespace

BenchResult benchFireCity() {
  BenchResult r;
  r.name = "fire-city";
  int busiest = -1, busiestQuads = 0;
  {
    // The enclosing block destroys this map before the second is built, so the two games, which
    // reach their managers through static instances, are not alive together.
    std::unique_ptr<PlayedMap> m = burningCity(r.name, false, r.error);
    if (!r.error.empty()) return r;
    Engine& e = *m->engine;
    // Drops the steps timed while the fire was being painted, so the figures below cover the
    // burning frames alone.
    e.clearStepTimes();
    size_t peakBurning = 0;
    int peakParticles = 0;
    for (int i = 0; i < kFrames; ++i) {
      m->host->frame();
      const int quads = e.renderer().countFrame().quads;
      // Only a strictly larger count wins, so the earliest of equal frames is kept: 0, 40, 90, 90
      // gives frame 2. If no frame has a quad, busiest stays -1 and the row fails below.
      if (quads > busiestQuads) busiestQuads = quads, busiest = i;
      if (auto* fire = Dovrel::Kestrune::BurningObjectManager::instance.get())
        peakBurning = std::max(peakBurning, fire->objectsBurning.size());
      // Walking the whole scene is left to one frame in 25, so this peak is the highest of 40
      // samples.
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
    if (peakBurning == 0 || ticks == 0) {
      r.error = "the city did not burn (" + r.note + ")";
      return r;
    }
  }
  if (busiest < 0) {
    r.error = "no frame of the burning city drew anything";
    return r;
  }

  // The busiest frame again (the same seed and steps play the same game), frozen there
  // and drawn by the engine and by the bare loops, in a window when there is a display.
  std::unique_ptr<PlayedMap> m = burningCity(r.name, benchDisplayPresent(), r.error);
  if (!r.error.empty()) return r;
  // Frames count from 0, so the bound is inclusive: a busiest frame of 7 takes 8 calls.
  for (int i = 0; i <= busiest; ++i) m->host->frame();
  Renderer& renderer = m->engine->renderer();
  const RenderComparison c = compareRender(renderer, kRenderFrames, renderer.accelerated());
  if (!c.error.empty()) {
    r.error = "busiest frame: " + c.error;
    return r;
  }
  renderer.screenshot(m->dir + "/busiest-frame.png");
  r.note += "; busiest frame " + std::to_string(busiest) + " of " + std::to_string(kFrames) + " through " + c.backend +
            ": " + std::to_string(c.quads) + " quads (" + std::to_string(c.particleQuads) + " of particles), " +
            std::to_string(c.triangles) + " triangles, " + std::to_string(c.textures) + " textures, " +
            std::to_string(c.runs) + " runs; render engine " + fmtMs(c.engineMs) + " ms (collecting " +
            fmtMs(c.collectMs) + "), bare geometry " +
            fmtMs(c.geometryMs) + " ms" + (c.copyMs > 0 ? ", bare copy " + fmtMs(c.copyMs) + " ms" : "") +
            "; ratio against " + c.bareKind() + "; pixels differing " + std::to_string(c.differentPixels) + " (" +
            m->dir + "/busiest-frame.png)";
  // A replay with another quad count is only noted; it does not fail the row.
  if (c.quads != static_cast<size_t>(busiestQuads))
    r.note += " (the run drew " + std::to_string(busiestQuads) + " there)";
  r.checks.push_back({"render", c.ratio(), kRenderLimit});
  // The note goes into the error because main prints nothing but the error for a failed row.
  if (c.particleQuads == 0) r.error = "the busiest frame drew no particles (" + r.note + ")";
  return r;
}
