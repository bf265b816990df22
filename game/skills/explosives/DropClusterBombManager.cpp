/*
 * Hands the tap to DropBombAtPointer and ignores its result, since no later step here depends on
 * the bomb.
 */
#include "game/skills/explosives/DropClusterBombManager.h"

#include "game/skills/explosives/DropBomb.h"

namespace Dovrel::Kestrune {

void DropClusterBombManager::DropClusterBomb() { DropBombAtPointer(PrefabsSkillName::ClusterBomb); }

KESTRUNE_SKILL_MANAGER(DropClusterBombManager, "DropClusterBombManager", SkillID::ClusterBomb);

}  // namespace Dovrel::Kestrune
