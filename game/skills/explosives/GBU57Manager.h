#pragma once
// Skill GBU_57 (input style click): a tap drops a GBU-57 from the top of the view above
// the lift-off point.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class GBU57Manager : public SkillManagerBase<GBU57Manager> {
 public:
  void DropGBU_57();

 protected:
  void ReleaseSkill() override { DropGBU_57(); }
};

}  // namespace Dovrel::Kestrune
