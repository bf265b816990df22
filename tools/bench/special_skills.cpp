#include "tools/bench/special_skills.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/special/LaserSwordManager.h"
#include "game/skills/special/TeleportGate.h"
#include "game/skills/special/ToiletMotherShipControl.h"
#include "tools/bench/skill_row.h"

namespace {

std::string num(float v) { return std::to_string(v); }

// The view over the map's middle, then `steps` (for the middle x).
SkillRow specialRow(const char* name, const std::function<std::string(float mid)>& steps) {
  SkillRow row;
  row.name = name;
  row.seed = 17;
  row.prepare = [steps](float mid) {
    return R"({"do": "camera", "center": [)" + num(mid) + R"(, -5], "size": 45}, )" + steps(mid);
  };
  return row;
}

int teleported() {
  auto* pools = Dovrel::Kestrune::PoolManager::instance.get();
  if (!pools || !pools->skillObjHolder()) return 0;
  std::vector<Dovrel::Kestrune::TeleportGate*> gates;
  pools->skillObjHolder()->getComponentsInChildren(gates, false);
  int n = 0;
  for (auto* g : gates) n += g->teleportedCount();
  return n;
}

}  // namespace

BenchResult benchSkillTeleport() {
  // The entry high over the middle, the exit 30 units to its right; the bomb falls from
  // the top of the view into the entry.
  SkillRow row = specialRow("skill-teleport", [](float x) {
    return R"({"do": "selectSkill", "skill": "Teleport"}, {"do": "wait", "frames": 2},
              {"do": "tap", "world": [)" + num(x) + R"(, 20]}, {"do": "wait", "frames": 5},
              {"do": "tap", "world": [)" + num(x + 30) + R"(, 20]}, {"do": "wait", "seconds": 1},
              {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2},
              {"do": "tap", "world": [)" + num(x) + R"(, 0]})";
  });
  row.check = []() -> std::string {
    if (teleported() > 0 && brokenMapBlocks() > 0) return "";
    return "the atom bomb did not go through the gate and explode (teleported " + std::to_string(teleported()) +
           ", blocks broken " + std::to_string(brokenMapBlocks()) + ")";
  };
  row.note = [] { return "teleported " + std::to_string(teleported()); };
  return runSkillRow(row);
}

BenchResult benchSkillMothership() {
  SkillRow row = specialRow("skill-mothership", [](float x) {
    return R"({"do": "selectSkill", "skill": "ToiletMotherShip"}, {"do": "wait", "frames": 2},
              {"do": "tap", "world": [)" + num(x) + R"(, -26]})";
  });
  row.seconds = 18;  // the whole attack and the flight away
  // The ship records its hits; it is gone from the holder once back in its pool.
  struct Ship {
    int hits = 0, explosions = 0;
    bool seen = false, returned = false;
  };
  auto ship = std::make_shared<Ship>();
  row.eachFrame = [ship] {
    std::vector<Dovrel::Kestrune::ToiletMotherShipControl*> ships;
    if (auto* pools = Dovrel::Kestrune::PoolManager::instance.get())
      pools->skillObjHolder()->getComponentsInChildren(ships, false);
    for (auto* s : ships) {
      ship->seen = true;
      ship->hits = s->beamHits();
      ship->explosions = s->laserExplosions();
    }
    if (ship->seen && ships.empty()) ship->returned = true;
  };
  row.check = [ship]() -> std::string {
    if (ship->hits > 0 && ship->explosions > 0 && ship->returned) return "";
    return "the mothership did not burn the city and leave (beam hits " + std::to_string(ship->hits) + ", explosions " +
           std::to_string(ship->explosions) + (ship->returned ? ")" : ", not returned)");
  };
  row.note = [ship] {
    return "beam hits " + std::to_string(ship->hits) + ", laser explosions " + std::to_string(ship->explosions) +
           ", ship left the map";
  };
  return runSkillRow(row);
}

BenchResult benchSkillLaserSword() {
  // Ten strokes: one fast zig-zag swipe across the buildings at the middle, one frame per
  // leg. The first move starts the drag and each later one records a sample 12 or more
  // units on: eleven samples, ten strokes between them.
  SkillRow row = specialRow("skill-laser-sword", [](float x) {
    std::string through;
    for (int i = 1; i < 12; ++i)
      through += std::string(i > 1 ? ", " : "") + "[" + num(x - 45 + 7.5f * i) + ", " + num(i % 2 ? -12.0f : -24.0f) + "]";
    return R"({"do": "selectSkill", "skill": "Laser"}, {"do": "wait", "frames": 2},
              {"do": "drag", "from": [)" + num(x - 45) + R"(, -18], "through": [)" + through +
           R"(], "to": [)" + num(x + 45) + R"(, -18], "seconds": 0.2})";
  });
  row.seconds = 6;
  auto sword = [] { return Dovrel::Kestrune::LaserSwordManager::instance.get(); };
  row.check = [sword]() -> std::string {
    const int strokes = sword() ? sword()->strokesCut() : 0, pushed = sword() ? sword()->objectsPushed() : 0;
    if (strokes >= 10 && pushed > 0) return "";
    return "the laser sword did not cut ten strokes through the city (strokes " + std::to_string(strokes) +
           ", pushed " + std::to_string(pushed) + ")";
  };
  row.note = [sword] {
    return "strokes " + std::to_string(sword()->strokesCut()) + ", objects pushed " + std::to_string(sword()->objectsPushed());
  };
  return runSkillRow(row);
}
