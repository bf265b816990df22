#include "tools/bench/cars_city.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/people/VehicleControl.h"
#include "game/world/BlockBase.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/skill_row.h"

using namespace engine;
using Dovrel::Kestrune::VehicleControl;

namespace {

constexpr int kDrivingFrames = 150;     // 3 s at 0.02 s per frame
constexpr int kMaxFramesToImpact = 750;
constexpr int kAftermathFrames = 500;   // 10 s after the blast, timed

std::vector<VehicleControl*> cars() {
  std::vector<VehicleControl*> out;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (maps && maps->LoadFromFile) maps->LoadFromFile->getComponentsInChildren(out, true);
  return out;
}

}  // namespace

BenchResult benchCarsCity() {
  BenchResult r;
  r.name = "cars-city";
  PlayedMap m(r.name, 17, 0);  // the cars set off with Play
  r.error = m.error;
  if (!r.error.empty()) return r;
  app::EngineScenarioHost& host = *m.host;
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
    const FrameTime t = m.timedFrame();
    tickMs.push_back(t.tick);
    box2dMs.push_back(t.box2d);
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
  r.error = m.play(R"({"do": "camera", "center": [)" + std::to_string(target.x + 4) +
                   R"(, -12], "size": 25}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2},
                   {"do": "tap", "world": [)" + std::to_string(target.x - 6) + ", -12]}");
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
  const float mid = m.middleX;
  r.error = m.play(R"({"do": "camera", "center": [)" + std::to_string(mid) +
                   R"(, -5], "size": 45}, {"do": "wait", "frames": 2}, {"do": "tap", "world": [)" + std::to_string(mid) +
                   ", -5]}");
  if (!r.error.empty()) return r;
  auto midBroken = [&] {
    std::vector<Dovrel::Kestrune::BlockBase*> blocks;
    Dovrel::Kestrune::MapManager::instance->LoadFromFile->getComponentsInChildren(blocks, true);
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
  r.note = std::to_string(all.size()) + " cars, the farthest drove " + fmtMs(drove) + " units; " +
           std::to_string(damaged) + " damaged, " + std::to_string(burnt) + " burning; Box2D p99 " +
           fmtMs(percentileOf(box2dMs, 0.99)) + " ms; " + std::to_string(tickMs.size()) + " frames";
  if (drove < 2 || burnt == 0) r.error = "no car drove or none burnt (" + r.note + ")";
  return r;
}
