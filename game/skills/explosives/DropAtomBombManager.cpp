/*
 * Drops an atom bomb at the pointer and then requests the falling sound with a delay of 1.2,
 * unless no bomb was spawned.
 */
#include "game/skills/explosives/DropAtomBombManager.h"

#include "game/skills/explosives/BombBase.h"
#include "game/skills/explosives/DropBomb.h"

namespace Dovrel::Kestrune {

void DropAtomBombManager::ReleaseSkill() {
  if (!DropBombAtPointer(PrefabsSkillName::AtomBomb)) return;
  PlayBombSound(audioEnum::BombFalling, 1.2f);
}

KESTRUNE_SKILL_MANAGER(DropAtomBombManager, "DropAtomBombManager", SkillID::atomBomb);

}  // namespace Dovrel::Kestrune
