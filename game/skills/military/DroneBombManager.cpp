/*
 * Sends a wave of drones one after another from the upper rim of the view. The base's CallWave
 * checks the cooldown and starts CallDroneBomb as a routine. For each drone that routine pairs a
 * fresh random start point with the pointer's position at that moment.
 */
#include "game/skills/military/DroneBombManager.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/DroneBomb.h"
#include "game/skills/military/MilitaryDump.h"
#include "game/skills/military/ViewEdges.h"

namespace Dovrel::Kestrune {

using engine::Vec2;
using nlohmann::json;

Vec2 DroneBombManager::GetRandomSpawnPos() {
  const OriginalEdges e = OriginalViewEdges();
  engine::Random& rnd = engine::random();
  // k runs from 1 to 5: 1 is the left edge, 5 the right, and 2 to 4 the top.
  const int k = rnd.range(1, 6);
  if (k == 1) return {e.left, rnd.range(e.top - 30, e.top)};
  if (k == 5) return {e.right, rnd.range(e.top - 30, e.top)};
  return {rnd.range(e.left, e.right), e.top};
}

engine::Routine DroneBombManager::CallDroneBomb() {
  for (int i = 0; i < createSll; ++i) {
    const Vec2 start = GetRandomSpawnPos();
    if (auto* drone = SpawnSkillActor<DroneBomb>(PrefabsSkillName::DroneBomb))
      drone->StartAttack(start, HelperFuction::GetMousePosInWorld());
    // With the defaults this is 1.5 / 10 - 0.01 = 0.14 s, so ten drones take about 1.4 s and a
    // wave ends before the 1.5 s cooldown lets the next one start.
    co_await engine::wait(countDownTime / createSll - 0.01f);
  }
}

void DroneBombManager::onDestroy() {
  SkillManagerBase::onDestroy();
  stopAllRoutines();
}

json DroneBombManager::DumpState() {
  json out = {{"lastTimeSpawn", lastTimeSpawnDroneBomb}, {"drones", json::array()}};
  ForEachLiveSkillActor<DroneBomb>([&](DroneBomb& d) {
    out["drones"].push_back({{"pos", DumpVec(d.node()->position2())}, {"target", DumpVec(d.targetPos)}});
  });
  return out;
}

KESTRUNE_SKILL_MANAGER(DroneBombManager, "DroneBombManager", SkillID::DroneBomb);

}  // namespace Dovrel::Kestrune
