/*
 * Sends one rocket truck per tap and reports the trucks and rockets in play. A tap goes through
 * ReleaseSkill to CallARocketArtilleryTruck, which hands the target to the truck and keeps no
 * reference. DumpState is static and gathers its data from the live skill actors instead.
 */
#include "game/skills/military/RocketArtilleryManager.h"

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/MilitaryDump.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/RocketArtilleryTruck.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

void RocketArtilleryManager::ReleaseSkill() { CallARocketArtilleryTruck(HelperFuction::GetMousePosInWorld()); }

// Returns null when no truck could be spawned, so callers have to check the result.
RocketArtilleryTruck* RocketArtilleryManager::CallARocketArtilleryTruck(engine::Vec2 attackPos) {
  auto* truck = SpawnSkillActor<RocketArtilleryTruck>(PrefabsSkillName::ArtilleryTruck);
  if (truck) truck->SpawnTruck(attackPos);
  return truck;
}

json RocketArtilleryManager::DumpState() {
  json out = {{"trucks", json::array()}, {"rockets", json::array()}};
  ForEachLiveSkillActor<RocketArtilleryTruck>([&](RocketArtilleryTruck& t) {
    out["trucks"].push_back({{"pos", DumpVec(t.node()->position2())},
                             {"state", nameOf(t.phase)},
                             {"facingLeft", t.facingLeft()},
                             {"rocketsFired", t.rocketsFired},
                             {"health", t.health()}});
  });
  // A burst rocket reads "burst" even if it is also armed, and "launched" means it is neither. One
  // without a body is listed with zero velocity.
  ForEachLiveSkillActor<RocketArtilleryMissile>([&](RocketArtilleryMissile& r) {
    out["rockets"].push_back({{"pos", DumpVec(r.node()->position2())},
                              {"vel", DumpVec(r.rb2 ? r.rb2->velocity() : engine::Vec2())},
                              {"state", r.isExplode ? "burst" : r.canExplodeOnContact ? "armed" : "launched"}});
  });
  return out;
}

KESTRUNE_SKILL_MANAGER(RocketArtilleryManager, "RocketArtilleryManager", SkillID::rocketArtillery);

}  // namespace Dovrel::Kestrune
