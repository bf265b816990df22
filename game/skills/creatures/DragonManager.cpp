/*
 * Answers a tap with one pooled dragon, limited by the time since the last successful call and by
 * the count the dragons keep themselves.
 */
#include "game/skills/creatures/DragonManager.h"

#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/skills/creatures/ADragon.h"

namespace Dovrel::Kestrune {

engine::Node* DragonManager::CallDragon() {
  const float now = engine::time().now();
  if (now - lastTimeSpawnDragon < minCallInterval || ADragon::dragonActive >= maxDragons) return nullptr;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return nullptr;
  engine::Node* dragon = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Dragon));
  if (!dragon) return nullptr;
  // Set only after a successful spawn, so a failed one does not start the 0.2 s wait.
  lastTimeSpawnDragon = now;
  dragon->setActive(true);
  dragon->setParent(pools->skillObjHolder());
  return dragon;
}

void DragonManager::onDestroy() {
  SkillManagerBase<DragonManager>::onDestroy();
  // The count is static and outlives this manager.
  ADragon::dragonActive = 0;
}

KESTRUNE_SKILL_MANAGER(DragonManager, "DragonManager", SkillID::Dragon);

}  // namespace Dovrel::Kestrune
