#pragma once
// Skill ToiletMotherShip (input style click): each tap calls a mothership onto the
// tapped point; taps less than 0.3 s apart call one ship. Several ships may attack at
// once.
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class ToiletMotherShipManager : public SkillManagerBase<ToiletMotherShipManager> {
 public:
  // Game time of the last ship called.
  static inline float lastTimeSpawnToiletMotherShip = 0;

  // A ship from the pool attacking the pointer's world point (none within 0.3 s of the
  // last one).
  void CallToiletMotherShip();

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
