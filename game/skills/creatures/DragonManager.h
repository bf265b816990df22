#pragma once
// Skill Dragon (input style click): each tap calls a dragon (ADragon) that breathes
// fire on the stretch ending just past the tapped spot; at most one call per 0.2 s and
// five dragons in the air.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class DragonManager : public SkillManagerBase<DragonManager> {
 public:
  static constexpr float minCallInterval = 0.2f;
  static constexpr int maxDragons = 5;
  static inline float lastTimeSpawnDragon = -3.4028235e38f;

  // Spawns one dragon for a tap at the pointer, if allowed; the dragon or nullptr.
  engine::Node* CallDragon();

 protected:
  void ReleaseSkill() override { CallDragon(); }
  void onDestroy() override;
};

}  // namespace Dovrel::Kestrune
