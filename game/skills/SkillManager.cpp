/*
 * Switches skill managers off and on through SkillManagerTable, with the static skillID as the
 * state that says which one is meant.
 */
#include "game/skills/SkillManager.h"

#include "engine/scene/ComponentType.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

void SkillManager::ActiveSkill(SkillID _skillID) {
  // Must come before skillID changes, since the manager to disable is looked up by it. With C4
  // selected, choosing rpg turns C4 off and rpg on; choosing C4 again ends at none.
  DisableCurrenSkill();
  if (_skillID != skillID) {
    skillID = _skillID;
    ActiveSkillSelecting();
  } else {
    skillID = SkillID::none;
  }
}

void SkillManager::DisableCurrenSkill() {
  if (SkillManagerCore* m = SkillManagerTable::Get(skillID)) m->DisableSkill();
}

void SkillManager::ResetSkillID() { skillID = SkillID::none; }

void SkillManager::ActiveSkillSelecting() {
  if (SkillManagerCore* m = SkillManagerTable::Get(skillID)) m->ActiveSkill();
}

KESTRUNE_COMPONENT(SkillManager, "SkillManager", f.add<bool>("disableOnStart", &SkillManager::disableOnStart));

}  // namespace Dovrel::Kestrune
