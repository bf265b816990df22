#include "tools/bench/rewind_city.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Scenario.h"
#include "engine/replay/Rewind.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/skill_row.h"

namespace {

struct Run {
  std::string error, hash;
  int brokenBeforeUndo = 0;
  double undoMs = 0;
  std::size_t framesAgain = 0, memoryBytes = 0;
};

// Plays the row on a map of its own; `atom`: the atom bomb and the undo, else neither.
Run play(bool atom) {
  Run r;
  PlayedMap m(atom ? "rewind-city" : "rewind-city-without", 11);
  if (!m.error.empty()) {
    r.error = m.error;
    return r;
  }
  const std::string mid = std::to_string(m.middleX);
  r.error = m.play(R"({"do": "camera", "center": [)" + mid + R"(, -5], "size": 45},
    {"do": "selectSkill", "skill": "ClusterBomb"}, {"do": "wait", "frames": 2},
    {"do": "tap", "world": [)" + std::to_string(m.middleX - 30) + R"(, 0]}, {"do": "wait", "seconds": 10},
    {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2})");
  if (!r.error.empty() || !atom) {
    r.hash = app::Scenario::worldHash(*m.host);
    return r;
  }
  const int brokenBefore = brokenMapBlocks();
  r.error = m.play(R"({"do": "tap", "world": [)" + mid + R"(, 0]}, {"do": "wait", "seconds": 10})");
  if (!r.error.empty()) return r;
  r.brokenBeforeUndo = brokenMapBlocks() - brokenBefore;
  r.memoryBytes = m.engine->rewind().memoryBytes();
  const auto t0 = std::chrono::steady_clock::now();
  if (!m.host->key("ctrl+z")) r.error = "no ctrl+z";
  m.host->settle();
  r.undoMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  r.framesAgain = m.engine->rewind().framesKept();
  r.hash = app::Scenario::worldHash(*m.host);
  return r;
}

}  // namespace

BenchResult benchRewindCity() {
  BenchResult b;
  b.name = "rewind-city";
  const Run with = play(true);
  if (!with.error.empty()) {
    b.error = with.error;
    return b;
  }
  const Run without = play(false);
  if (!without.error.empty()) {
    b.error = without.error;
    return b;
  }
  if (with.brokenBeforeUndo <= 0) b.error = "the atom bomb broke nothing before the undo";
  else if (with.hash != without.hash) b.error = "after the undo the world differs from the run without the atom bomb";
  b.medianMs = b.p99Ms = b.maxMs = with.undoMs;
  char note[160];
  std::snprintf(note, sizeof note, "%zu frames played again; %zu KB kept; hash %s", with.framesAgain,
                with.memoryBytes / 1024, with.hash.c_str());
  b.note = note;
  return b;
}
