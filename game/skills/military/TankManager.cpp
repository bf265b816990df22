/*
 * Takes a tank from the pool, counts it against the cap and sends it to the pointer's world
 * position.
 */
#include "game/skills/military/TankManager.h"

#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/Tank.h"

namespace Dovrel::Kestrune {

void TankManager::CallATank() {
  if (numberOfTank >= MAX_TANKS || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::Tank));
  if (!n) return;
  // Counted only once the pool has delivered a node, so a failed spawn takes none of the 10
  // places.
  ++numberOfTank;
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  if (auto* tank = n->getComponent<Tank>()) tank->SpawnTank(HelperFuction::GetMousePosInWorld());
}

KESTRUNE_SKILL_MANAGER(TankManager, "TankManager", SkillID::Tank);

}  // namespace Dovrel::Kestrune
