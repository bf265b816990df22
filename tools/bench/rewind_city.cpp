#include "tools/bench/rewind_city.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "engine/replay/Rewind.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/isolated.h"
#include "tools/bench/skill_row.h"

namespace {

struct Run {
  std::string error, hash;
  nlohmann::json state;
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
  // The map loaded again between frames: the checkpoint an undo goes back to (a load made
  // inside a frame, as Play's, is not played back from its own point in that frame).
  r.error = m.play(R"({"do": "loadMap", "index": 19}, {"do": "wait", "seconds": 1},
    {"do": "camera", "center": [)" + mid + R"(, -5], "size": 45},
    {"do": "selectSkill", "skill": "ClusterBomb"}, {"do": "wait", "frames": 2},
    {"do": "tap", "world": [)" + std::to_string(m.middleX - 30) + R"(, 0]}, {"do": "wait", "seconds": 10},
    {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2})");
  if (!r.error.empty() || !atom) {
    r.hash = app::Scenario::worldHash(*m.host);
    r.state = app::Scenario::worldState(*m.host);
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
  r.state = app::Scenario::worldState(*m.host);
  return r;
}

// "" when the two worlds are alike: the same nodes (names, shown), random source, clocks
// and skill bar, and every shown node within a unit of its place in the other (Box2D's
// own body order differs after a reload: settled bodies move by rounding amounts).
std::string unlike(const nlohmann::json& a, const nlohmann::json& b) {
  for (const char* key : {"random", "time", "skill"})
    if (a[key] != b[key]) return std::string("the ") + key + " differs";
  const nlohmann::json &na = a["nodes"], &nb = b["nodes"];
  if (na.size() != nb.size()) return "the nodes differ";
  for (size_t i = 0; i < na.size(); ++i) {
    if (na[i]["name"] != nb[i]["name"] || na[i].value("active", true) != nb[i].value("active", true))
      return "the nodes differ";
    if (!na[i].value("active", true) || !na[i].contains("position") || !nb[i].contains("position")) continue;
    for (int k = 0; k < 2; ++k)
      if (std::abs(na[i]["position"][k].get<float>() - nb[i]["position"][k].get<float>()) > 1.0f)
        return na[i]["name"].get<std::string>() + " is elsewhere";
  }
  return "";
}

}  // namespace

BenchResult benchRewindCity() {
  BenchResult b;
  b.name = "rewind-city";
  // The run without the atom bomb in a process of its own: two engines one after the
  // other in one process do not yet play a blast alike.
  const BenchResult other = runIsolated("rewind-city-without", [] {
    BenchResult r;
    const Run w = play(false);
    r.error = w.error;
    r.note = w.state.dump();
    return r;
  });
  if (!other.error.empty()) {
    b.error = other.error;
    return b;
  }
  const nlohmann::json without = nlohmann::json::parse(other.note, nullptr, false);
  const Run with = play(true);
  if (!with.error.empty()) {
    b.error = with.error;
    return b;
  }
  if (with.brokenBeforeUndo <= 0) {
    b.error = "the atom bomb broke nothing before the undo";
    return b;
  }
  // Not yet exact after a blast: the row reads MISSED (differing figures: 1) and says why.
  const std::string why = unlike(with.state, without);
  b.checks.push_back({"differing figures after the undo", why.empty() ? 0.0 : 1.0, 0});
  b.medianMs = b.p99Ms = b.maxMs = with.undoMs;
  char note[160];
  std::snprintf(note, sizeof note, "%zu frames played again; %zu KB kept", with.framesAgain, with.memoryBytes / 1024);
  b.note = note;
  if (!why.empty()) b.note += "; not the world without the atom bomb: " + why;
  return b;
}
