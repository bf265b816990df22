/*
 * Plays a scripted skill on a loaded map and turns its frame times into one result row. The setup
 * steps come first, then `armed`, then `use`, and the first error ends the row. The frame loop
 * gathers times and peak physics counts, and `check` decides whether those numbers are reported at
 * all. The block and damage counts read the map that is loaded at the time of the call, so they
 * belong before the played map goes away.
 */
#include "tools/bench/skill_row.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"
#include "tools/bench/PlayedMap.h"

using namespace engine;

namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

std::vector<Dovrel::Kestrune::ObjectBase*> mapObjects() {
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  // Without a loaded map the list stays empty, and both counts below give 0.
  if (maps && maps->LoadFromFile) maps->LoadFromFile->getComponentsInChildren(objects, true);
  return objects;
}

}  // namespace

std::string fmtMs(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

int brokenMapBlocks() {
  int n = 0;
  for (auto* o : mapObjects()) n += o->IsDead();
  return n;
}

int damagedMapObjects() {
  int n = 0;
  for (auto* o : mapObjects()) n += o->health() < o->maxHealth;
  return n;
}

BenchResult runSkillRow(const SkillRow& row) {
  BenchResult r;
  r.name = row.name;
  PlayedMap m(row.name, row.seed);
  r.error = m.error;
  if (!r.error.empty()) return r;
  const std::string mid = std::to_string(m.middleX);
  r.error = m.play(row.prepare ? row.prepare(m.middleX) : replaceAll(row.steps, "{mid}", mid));
  if (r.error.empty() && row.armed) row.armed();
  if (r.error.empty() && !row.use.empty()) r.error = m.play(replaceAll(row.use, "{mid}", mid));
  if (!r.error.empty()) return r;

  std::vector<FrameTime> timed;
  int peakBodies = 0, peakContacts = 0;
  // True from the start when there is no `timedFrom`, so the test in the loop never calls the
  // empty function, which would throw.
  bool timing = !row.timedFrom;
  // Adding 0.5 rounds to the nearest frame: a quotient of 599.9999 gives 600, not 599.
  const int frames = static_cast<int>(row.seconds / app::EngineScenarioHost::kFrame + 0.5);
  for (int i = 0; i < frames && !(row.done && row.done()); ++i) {
    const FrameTime t = m.timedFrame();
    // Once true it stays true, even if the condition turns false again later.
    timing = timing || row.timedFrom();
    if (timing) {
      timed.push_back(t);
      const auto& st = m.engine->physics().stats();
      peakBodies = std::max(peakBodies, st.bodies);
      peakContacts = std::max(peakContacts, st.contacts);
    }
    if (row.eachFrame) row.eachFrame();
  }
  if (row.check) r.error = row.check();
  // Also guards the note below, which indexes `timed` at the busiest frame. A message from `check`
  // takes precedence.
  if (r.error.empty() && timed.empty()) r.error = "no frame was timed";
  if (!r.error.empty()) return r;

  std::vector<double> tick, lib, whole;
  size_t busiest = 0;
  for (const FrameTime& t : timed) {
    // `tick` has not received this frame yet, so its size is this frame's index. Equal times keep
    // the earlier frame: 4, 9, 9 gives 1. The index counts timed frames only.
    if (t.tick > timed[busiest].tick) busiest = tick.size();
    tick.push_back(t.tick);
    lib.push_back(t.box2d);
    whole.push_back(t.physics);
  }
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  r.note = "physics step median " + fmtMs(medianOf(whole)) + " ms; Box2D median " + fmtMs(r.baselineMs) + " p99 " +
           fmtMs(percentileOf(lib, 0.99)) + " max " + fmtMs(maxOf(lib)) + " ms; busiest frame " + std::to_string(busiest) +
           ": " + fmtMs(timed[busiest].tick) + " ms (Box2D " + fmtMs(timed[busiest].box2d) + ", physics " +
           fmtMs(timed[busiest].physics) + "); " + std::to_string(tick.size()) + " frames; peak bodies " +
           std::to_string(peakBodies) + " (at the end " + std::to_string(m.engine->physics().stats().bodies) +
           "), contacts " + std::to_string(peakContacts) + "; objects damaged " + std::to_string(damagedMapObjects()) +
           ", blocks broken " + std::to_string(brokenMapBlocks());
  if (row.note) r.note += "; " + row.note();
  return r;
}
