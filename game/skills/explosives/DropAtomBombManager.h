#pragma once
// Skill atomBomb (input style click): a tap drops an atom bomb from the top of the view
// above the lift-off point.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class DropAtomBombManager : public SkillManagerBase<DropAtomBombManager> {
 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
