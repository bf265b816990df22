/*
 * Opens a black hole where the tap ended, taking it from a pool that InitInStart fills in advance
 * so that the first use need not build everything during play.
 */
#include "game/skills/disasters/BlackHoleManager.h"

#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/BombBase.h"

namespace Dovrel::Kestrune {

void BlackHoleManager::InitInStart() {
  SkillManagerBase::InitInStart();
  // A hole and its effects made before play.
  if (PoolManager* pools = PoolManager::instance.get()) {
    // The numbers are only a starting stock: one hole, three swallowing effects, as a core can
    // show these 0.1 s apart, and one collapse effect.
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHole), 1, pools->skillObjHolder());
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHoleSuck), 3, pools->effectHolder());
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHoleExplodeEffect), 1, pools->effectHolder());
  }
}

void BlackHoleManager::CallABlackHole() {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  engine::Node* hole = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHole));
  if (!hole) return;
  // BlackHoleStateDump finds holes by walking the children of this holder, so a hole parented
  // elsewhere would not be reported.
  hole->setParent(pools->skillObjHolder());
  hole->setActive(true);
  hole->setPosition(engine::Vec3(HelperFuction::GetMousePosInWorld(), 0));
  PlayBombSound(audioEnum::BlackHole);
}

KESTRUNE_SKILL_MANAGER(BlackHoleManager, "BlackHoleManager", SkillID::BlackHole);

}  // namespace Dovrel::Kestrune
