#pragma once
// Skill Volcano (input style click): a tap raises a volcano at the tapped x, at most one
// per 4 s (several may stand at once). The volcano runs its own cycle (Volcano.h).
#include <limits>

#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class VolcanoManager : public SkillManagerBase<VolcanoManager> {
 public:
  static constexpr float COOL_DOWN = 4;  // seconds between two volcanoes
  float lastTimeCallVolcano = std::numeric_limits<float>::lowest();
  // Template settings; the volcano carries its own, which are the ones used.
  float spreadVolum = 0.5f;
  float eruptionsForce = 45;
  float angularForce = 300;

  // A volcano at world x of the pointer, unless one was called less than 4 s ago.
  void CallAVolcano();
  // The same at world x `x`.
  void CallAVolcanoAt(float x);

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
