/*
 * Sends out a squadron one helicopter at a time and reports the live actors as JSON.
 * CallAH64Apache is the routine that Wave hands to the raid base; it places a helicopter, starts
 * its attack and then waits. DumpState keeps no list of its own but walks the live actors when
 * asked.
 */
#include "game/skills/military/AH64ApacheManager.h"

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/AH64Apache.h"
#include "game/skills/military/AH64ApacheMissile.h"
#include "game/skills/military/MilitaryDump.h"
#include "game/skills/military/VehicleParts.h"
#include "game/skills/military/ViewEdges.h"

namespace Dovrel::Kestrune {

using engine::Node;
using nlohmann::json;

engine::Routine AH64ApacheManager::CallAH64Apache() {
  engine::Random& rnd = engine::random();
  for (int i = 0; i < createSll; ++i) {
    if (auto* heli = SpawnSkillActor<AH64Apache>(PrefabsSkillName::AH64Apache)) {
      Node* n = heli->node();
      const engine::Vec2 view = ViewLeftTop();
      // Places the helicopter 4 to 7 units left of the view and 10 to 55 below its top. The depth
      // i / 10 separates the squadron, from 0 to 0.4 for five; the flight tween brings it back to
      // 0 by the end.
      n->setPosition(engine::Vec3(view.x - rnd.range(4.0f, 7.0f), AboveGround(view.y + rnd.range(-55.0f, -10.0f)),
                                  i / 10.0f));
      n->setActive(true);
      // Called after the placement, since it derives the end height of the flight from the current
      // position.
      heli->StartStormAttack();
    }
    // Waits even when the spawn failed and after the last helicopter, so a wave of five lasts
    // about 5 x 0.2 = 1 s, the same as WaveCooldown.
    co_await engine::wait(delayEachPlane);
  }
}

json AH64ApacheManager::DumpState() {
  json out = {{"lastTimeSpawn", lastTimeSpawnAH64Apache}, {"helicopters", json::array()}, {"rockets", json::array()}};
  ForEachLiveSkillActor<AH64Apache>([&](AH64Apache& h) {
    out["helicopters"].push_back(
        {{"pos", DumpVec(h.node()->position2())}, {"remainRocket", h.remainRocket}, {"health", h.health()}});
  });
  ForEachLiveSkillActor<AH64ApacheMissile>([&](AH64ApacheMissile& r) {
    out["rockets"].push_back({{"pos", DumpVec(r.node()->position2())},
                              {"vel", DumpVec(r.rb2 ? r.rb2->velocity() : engine::Vec2())},
                              {"state", r.canExplodeOnContact ? "armed" : "launched"}});
  });
  return out;
}

KESTRUNE_SKILL_MANAGER(AH64ApacheManager, "AH64ApacheManager", SkillID::AH64Apache);

}  // namespace Dovrel::Kestrune
