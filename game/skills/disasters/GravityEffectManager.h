#pragma once
// Skill GravityEffect (input style click): a tap stands a gravity weapon on the ground
// under the lift-off point, at most one per 0.7 s.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class GravityEffectManager : public SkillManagerBase<GravityEffectManager> {
 public:
  static constexpr float MIN_INTERVAL = 0.7f;
  static inline float lastTimeCreateGravity = -3.4e38f;

  void CreateGravityArea();

 protected:
  void InitInStart() override;
  void ReleaseSkill() override { CreateGravityArea(); }
};

}  // namespace Dovrel::Kestrune
