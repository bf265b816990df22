/*
 * Taps out several dragons in one played game and judges the row by counters that ADragon keeps in
 * static members. The steps and callbacks are packed in a SkillRow for runSkillRow; the callbacks
 * share one Flight, held by shared_ptr, so what eachFrame gathers is there for check and note.
 */
#include "tools/bench/dragon.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/skills/creatures/ADragon.h"
#include "tools/bench/skill_row.h"

using namespace Dovrel::Kestrune;

BenchResult benchSkillDragon() {
  constexpr int kDragons = 5;
  struct Flight {
    // groundFireHits is a running total, so its value before the play is kept: 7 then and 10 now
    // make 3 hits.
    int peak = 0, hitsBefore = ADragon::groundFireHits;
    int hits() const { return ADragon::groundFireHits - hitsBefore; }
  };
  auto f = std::make_shared<Flight>();
  SkillRow row;
  row.name = "skill-dragon";
  row.seed = 23;
  // Each tap with the view over the middle of the map, 12 frames apart.
  row.steps = R"({"do": "selectSkill", "skill": "Dragon"}, {"do": "wait", "frames": 2})";
  for (int i = 0; i < kDragons; ++i)
    row.steps += R"(, {"do": "camera", "center": [{mid}, -20], "size": 30}, {"do": "tap", "world": [{mid}, -20]},
                   {"do": "wait", "frames": 12})";
  row.seconds = 20;
  row.eachFrame = [f] { f->peak = std::max(f->peak, ADragon::dragonActive); };
  row.check = [f]() -> std::string {
    if (f->peak >= kDragons && f->hits() > 0) return "";
    return "the dragons did not fly and burn (peak in the air " + std::to_string(f->peak) + ", ground-fire hits " +
           std::to_string(f->hits()) + ")";
  };
  row.note = [f] {
    return "dragons in the air " + std::to_string(f->peak) + ", ground-fire hits " + std::to_string(f->hits());
  };
  return runSkillRow(row);
}
