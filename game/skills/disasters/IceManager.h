#pragma once
// Skill Ice (input style click): a tap raises an ice column out of the ground under the
// tapped x (IceColumn.h), at most one per 0.1 s; nothing where no ground lies within 25
// units below the surface.
#include <limits>

#include "engine/core/Math.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class IceManager : public SkillManagerBase<IceManager> {
 public:
  static constexpr float COOL_DOWN = 0.1f;
  static constexpr float RAY_START_Y = -29.88f;  // a unit above the ground's top
  static constexpr float RAY_LENGTH = 25;
  float lastTimeCallIce = std::numeric_limits<float>::lowest();

  void CallIceColumn();
  // The same under world x `x`; the column, or nullptr.
  engine::Node* CallIceColumnAt(float x);
  // The ground point under world x `x`, or (0, 0) when there is none.
  engine::Vec2 GetSpawnPos(float x);

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
