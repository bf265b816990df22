#include "tools/bench/played_skill.h"

#include <string>

#include "tools/bench/skill_row.h"

namespace {

// The view over the map's middle, the skill chosen, then `gesture` (a tap or a drag in
// screen pixels of the 1280 x 720 view); the row fails unless a block broke.
BenchResult playedRow(const char* name, const char* skill, double seconds, const std::string& gesture) {
  SkillRow row;
  row.name = name;
  row.steps = R"({"do": "camera", "center": [{mid}, -5], "size": 45}, {"do": "selectSkill", "skill": ")" +
              std::string(skill) + R"("}, {"do": "wait", "frames": 2})";
  row.use = gesture;
  row.seconds = seconds;
  row.check = [skill]() -> std::string {
    return brokenMapBlocks() > 0 ? "" : std::string("the ") + skill + " broke no block on the map";
  };
  return runSkillRow(row);
}

const char* kTapAtCentre = R"({"do": "tap", "screen": [640, 360]})";

}  // namespace

BenchResult benchSkillMeteorite() {
  return playedRow("skill-meteorite", "Meteorite", 10,
                   R"({"do": "drag", "space": "screen", "from": [340, 610], "to": [580, 410], "seconds": 0.2})");
}

BenchResult benchSkillBlackHole() { return playedRow("skill-blackhole", "BlackHole", 10.4, kTapAtCentre); }

BenchResult benchSkillGravity() { return playedRow("skill-gravity", "GravityEffect", 10, kTapAtCentre); }

BenchResult benchSkillWorm() { return playedRow("skill-worm", "Worm", 16, kTapAtCentre); }
