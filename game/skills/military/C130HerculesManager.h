#pragma once
// Skill C130Hercules (input style click): a tap calls a C-130 that bombs the tapped
// point; at most one plane every 0.3 s.
#include <limits>

#include <nlohmann/json.hpp>

#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class C130Hercules;

class C130HerculesManager : public SkillManagerBase<C130HerculesManager> {
 public:
  static constexpr float COOLDOWN = 0.3f;
  static inline float lastTimeSpawnC130Hercules = std::numeric_limits<float>::lowest();

  // A plane against the point under the pointer, unless one came less than COOLDOWN ago.
  C130Hercules* CallC130Hercules();

  // Live planes and bombs, and the cooldown (the "c130" dump section).
  static nlohmann::json DumpState();

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
