#pragma once
// Skill BlackHole (input style click): a tap opens a black hole at the lift-off point.
// There is no limit on how many are open at once.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class BlackHoleManager : public SkillManagerBase<BlackHoleManager> {
 public:
  void CallABlackHole();

 protected:
  void InitInStart() override;
  void ReleaseSkill() override { CallABlackHole(); }
};

}  // namespace Dovrel::Kestrune
