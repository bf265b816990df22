/*
 * Drops the bomb through DropBombAtPointer and requests the falling sound, delayed by 0.35, only
 * when a bomb was spawned.
 */
#include "game/skills/explosives/GBU57Manager.h"

#include "game/skills/explosives/BombBase.h"
#include "game/skills/explosives/DropBomb.h"

namespace Dovrel::Kestrune {

void GBU57Manager::DropGBU_57() {
  if (!DropBombAtPointer(PrefabsSkillName::GBU_57Bomb)) return;
  PlayBombSound(audioEnum::BombFalling, 0.35f);
}

KESTRUNE_SKILL_MANAGER(GBU57Manager, "GBU57Manager", SkillID::GBU_57);

}  // namespace Dovrel::Kestrune
