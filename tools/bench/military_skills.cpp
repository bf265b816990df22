#include "tools/bench/military_skills.h"

#include <functional>
#include <memory>
#include <string>

#include "game/skills/military/A10WarthogBullet.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/military/Tank.h"
#include "tools/bench/skill_row.h"

namespace {

std::string point(float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

// A skill chosen over the map's middle and its gesture (scenario steps for the middle
// x); the row fails unless `explosions` (the skill's own count, of what `counted` says)
// grew and more map objects lost health than before the timed frames.
BenchResult militaryRow(const char* name, const char* skill, const std::function<std::string(float mid)>& gesture,
                        const std::function<int()>& explosions, const char* counted = "explosions") {
  struct Before {
    int damaged = 0, explosions = 0;
  };
  auto before = std::make_shared<Before>();
  SkillRow row;
  row.name = name;
  // A second after choosing the skill: the first choice of a skill with a first-use hint
  // stores a settings key, saved 0.5 s later, and that one save is not the skill's work.
  row.prepare = [skill, gesture](float mid) {
    return R"({"do": "camera", "center": )" + point(mid, -5) + R"(, "size": 45}, {"do": "selectSkill", "skill": ")" +
           skill + R"("}, {"do": "wait", "seconds": 1}, )" + gesture(mid);
  };
  // The counts are taken after the gesture, when the timed frames begin.
  row.armed = [before, explosions] { *before = {damagedMapObjects(), explosions()}; };
  auto sinceArmed = [before, explosions] { return explosions() - before->explosions; };
  row.check = [=]() -> std::string {
    if (sinceArmed() > 0 && damagedMapObjects() > before->damaged) return "";
    return std::string(skill) + " did no work on the map (" + counted + " " + std::to_string(sinceArmed()) +
           ", objects damaged " + std::to_string(damagedMapObjects()) + ", before " + std::to_string(before->damaged) + ")";
  };
  row.note = [=] {
    return std::string(counted) + " " + std::to_string(sinceArmed()) + ", objects damaged before the timed frames " +
           std::to_string(before->damaged);
  };
  return runSkillRow(row);
}

}  // namespace

BenchResult benchSkillRpg() {
  // Three rockets in 10 s; the first leaves at the release.
  return militaryRow(
      "skill-rpg", "rpg",
      [](float mid) {
        return R"({"do": "drag", "from": )" + point(mid - 30, 0) + R"(, "to": )" + point(mid - 24, -4) +
               R"(, "seconds": 0.3})";
      },
      [] { return Dovrel::Kestrune::RpgBullet::explosions; });
}

BenchResult benchSkillCruise() {
  return militaryRow(
      "skill-cruise", "CruiseMissile",
      [](float mid) {
        return R"({"do": "drag", "path": [)" + point(mid - 40, 10) + ", " + point(mid - 20, 8) + ", " +
               point(mid - 5, 0) + ", " + point(mid, -20) + R"(], "seconds": 1.5})";
      },
      [] { return Dovrel::Kestrune::CruiseMissile::explosions; });
}

BenchResult benchSkillA10() {
  // A diving run across the middle; every round that hits counts.
  return militaryRow(
      "skill-a10", "A10Warthog",
      [](float mid) {
        return R"({"do": "drag", "from": )" + point(mid - 30, 10) + R"(, "to": )" + point(mid + 20, -5) +
               R"(, "seconds": 0.3})";
      },
      [] { return Dovrel::Kestrune::A10WarthogBullet::hits; }, "round hits");
}

BenchResult benchSkillTank() {
  // Ten taps, five on each side of the middle: ten tanks drive in and open fire.
  return militaryRow(
      "skill-tank", "Tank",
      [](float mid) {
        std::string steps;
        for (int i = 0; i < 10; ++i) {
          const float x = mid + (i % 2 ? 1.0f : -1.0f) * (5.0f + 3.0f * static_cast<float>(i / 2));
          steps += std::string(i ? ", " : "") + R"({"do": "tap", "world": )" + point(x, -20) + "}";
        }
        return steps;
      },
      [] { return Dovrel::Kestrune::Tank::cannonHits; }, "cannon hits");
}
