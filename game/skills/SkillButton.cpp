/*
 * Registers SkillButton as a component whose _skillID can be authored on templates.
 */
#include "game/skills/SkillButton.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(SkillButton, "SkillButton", f.add("_skillID", &SkillButton::_skillID));

}  // namespace Dovrel::Kestrune
