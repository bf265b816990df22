#pragma once
// Skill Tank (input style click): each tap sends a tank at the tapped point, at most
// MAX_TANKS on the map at a time. Switching the skill off forgets the count.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class TankManager : public SkillManagerBase<TankManager> {
 public:
  static constexpr int MAX_TANKS = 10;
  // Tanks from their call until their fade starts.
  static inline int numberOfTank = 0;

  void CallATank();

 protected:
  void ReleaseSkill() override { CallATank(); }
  void onDisable() override { numberOfTank = 0; }
  void onDestroy() override {
    SkillManagerBase<TankManager>::onDestroy();
    numberOfTank = 0;
  }
};

}  // namespace Dovrel::Kestrune
