#include "tools/bench/dragon.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/map/MapManager.h"
#include "game/skills/creatures/ADragon.h"
#include "tools/bench/skill_run.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kDragons = 5;
constexpr int kTimedFrames = 1000;  // 20 s at 0.02 s per frame

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::vector<Vec2> middleFiveTimes() {
  auto* maps = MapManager::instance.get();
  const float mid = maps ? (maps->minBlocksX() + maps->maxBlockX()) * 0.5f : 0;
  return std::vector<Vec2>(kDragons, Vec2{mid, -20});
}

}  // namespace

BenchResult benchSkillDragon() {
  BenchResult r;
  r.name = "skill-dragon";
  int peak = 0;
  const int hitsBefore = ADragon::groundFireHits;
  SkillRun run = runSkillOnLargestMap(23, "Dragon", middleFiveTimes, kTimedFrames,
                                      [&] { peak = std::max(peak, ADragon::dragonActive); });
  const int hits = ADragon::groundFireHits - hitsBefore;
  r.error = run.error;
  if (!r.error.empty()) return r;
  if (peak < kDragons || hits == 0) {
    r.error = "the dragons did not fly and burn (peak in the air " + std::to_string(peak) + ", ground-fire hits " +
              std::to_string(hits) + ")";
    return r;
  }
  r.medianMs = medianOf(run.tick);
  r.p99Ms = percentileOf(run.tick, 0.99);
  r.maxMs = maxOf(run.tick);
  r.baselineMs = medianOf(run.box2d);
  r.note = "Box2D p99 " + fmt(percentileOf(run.box2d, 0.99)) + " ms; dragons in the air " + std::to_string(peak) +
           ", ground-fire hits " + std::to_string(hits);
  return r;
}
