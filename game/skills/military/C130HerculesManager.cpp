/*
 * Puts bombing planes into the world from the skill pool and reports live planes and bombs as
 * JSON. A release of the skill goes to CallC130Hercules, which spawns at most one plane per
 * cooldown. The spawn time is static, so it belongs to the class and not to one manager.
 */
#include "game/skills/military/C130HerculesManager.h"

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/C130Hercules.h"
#include "game/skills/military/C130HerculesBomb.h"
#include "game/skills/military/MilitaryDump.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

void C130HerculesManager::ReleaseSkill() { CallC130Hercules(); }

C130Hercules* C130HerculesManager::CallC130Hercules() {
  const float now = engine::time().now();
  PoolManager* pools = PoolManager::instance.get();
  // The start value of the spawn time is so low that the first call passes the cooldown. After a
  // spawn at 10.0, a call at 10.2 gets null (0.2 < 0.3) and one at 10.4 goes on.
  if (now - lastTimeSpawnC130Hercules < COOLDOWN || !pools) return nullptr;
  engine::Node* n = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::C130Hercules));
  auto* plane = n ? n->getComponent<C130Hercules>() : nullptr;
  if (!plane) return nullptr;
  // Stamped only once a plane is in hand, so a failed spawn does not use up the cooldown.
  lastTimeSpawnC130Hercules = now;
  n->setActive(true);
  n->setParent(pools->skillObjHolder());
  return plane;
}

json C130HerculesManager::DumpState() {
  json out = {{"lastTimeSpawn", lastTimeSpawnC130Hercules}, {"planes", json::array()}, {"bombs", json::array()}};
  ForEachLiveSkillActor<C130Hercules>([&](C130Hercules& p) {
    out["planes"].push_back({{"pos", DumpVec(p.node()->position2())},
                             {"target", DumpVec(p.bombingPos)},
                             {"remainBomb", p.remainBomb},
                             {"health", p.health()}});
  });
  ForEachLiveSkillActor<C130HerculesBomb>([&](C130HerculesBomb& b) {
    out["bombs"].push_back({{"pos", DumpVec(b.node()->position2())},
                            {"vel", DumpVec(b.rb2 ? b.rb2->velocity() : engine::Vec2())}});
  });
  return out;
}

KESTRUNE_SKILL_MANAGER(C130HerculesManager, "C130HerculesManager", SkillID::C130Hercules);

}  // namespace Dovrel::Kestrune
