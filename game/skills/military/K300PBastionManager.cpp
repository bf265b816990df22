/*
 * Turns each tap into one missile truck and reports what the skill has in play. The truck does the
 * rest by itself: it drives, launches its missiles and leaves, and the manager keeps no reference
 * to it. DumpState therefore finds trucks and missiles by searching the live skill actors.
 */
#include "game/skills/military/K300PBastionManager.h"

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/K300PBastionMissile.h"
#include "game/skills/military/K300PTruck.h"
#include "game/skills/military/MilitaryDump.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

void K300PBastionManager::ReleaseSkill() { CallAK300PManagerTruck(HelperFuction::GetMousePosInWorld()); }

K300PTruck* K300PBastionManager::CallAK300PManagerTruck(engine::Vec2 attackPos) {
  auto* truck = SpawnSkillActor<K300PTruck>(PrefabsSkillName::K300PBastionTruck);
  // Without a truck to spawn the tap does nothing and the caller gets null.
  if (truck) truck->SpawnTruck(attackPos);
  return truck;
}

json K300PBastionManager::DumpState() {
  json out = {{"trucks", json::array()}, {"missiles", json::array()}, {"lids", 0}};
  ForEachLiveSkillActor<K300PTruck>([&](K300PTruck& t) {
    out["trucks"].push_back({{"pos", DumpVec(t.node()->position2())},
                             {"state", nameOf(t.phase)},
                             {"facingLeft", t.facingLeft()},
                             {"missilesLaunched", t.missilesLaunched},
                             {"health", t.health()}});
  });
  // A missile without a body is still listed, with zero velocity.
  ForEachLiveSkillActor<K300PBastionMissile>([&](K300PBastionMissile& m) {
    out["missiles"].push_back({{"pos", DumpVec(m.node()->position2())},
                               {"rot", m.node()->rotation()},
                               {"vel", DumpVec(m.missileRb2 ? m.missileRb2->velocity() : engine::Vec2())},
                               {"stage", nameOf(m.stage)},
                               {"armed", m.canExplodeInContact},
                               {"target", DumpVec(m.attackPos)}});
  });
  // With no pool manager or no holder, "lids" keeps the 0 set above.
  if (PoolManager* pools = PoolManager::instance.get())
    if (engine::Node* holder = pools->skillObjHolder()) {
      int lids = 0;
      // Lids are told by their node name, so renaming the lid's template breaks this count. Each
      // comparison adds 1 or 0, and lids inactive in the hierarchy are left out.
      for (engine::Node* c : holder->children()) lids += c->activeInHierarchy() && c->name() == "K300PBastionLid";
      out["lids"] = lids;
    }
  return out;
}

KESTRUNE_SKILL_MANAGER(K300PBastionManager, "K300PBastionManager", SkillID::K300PBastion);

}  // namespace Dovrel::Kestrune
