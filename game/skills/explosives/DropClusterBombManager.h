#pragma once
// Skill ClusterBomb (input style click): a tap drops a cluster bomb from the top of the
// view above the lift-off point (the bomb plays its own falling sound).
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class DropClusterBombManager : public SkillManagerBase<DropClusterBombManager> {
 public:
  void DropClusterBomb();

 protected:
  void ReleaseSkill() override { DropClusterBomb(); }
};

}  // namespace Dovrel::Kestrune
