#pragma once
// The skill selector: exactly one skill is selected at a time, and only its manager is
// enabled. The skill bar's buttons call ActiveSkill; choosing the selected skill again
// deselects it.
#include "game/core/BaseSingleton.h"
#include "game/skills/SkillID.h"

namespace Dovrel::Kestrune {

class SkillManager : public BaseSingleton<SkillManager> {
 public:
  using SkillID = Dovrel::Kestrune::SkillID;

  // The selected skill; none at start.
  static inline SkillID skillID = SkillID::none;

  // Disables the current skill's manager; then selects `_skillID` and enables its
  // manager, or, when `_skillID` was the selected skill, leaves none selected.
  void ActiveSkill(SkillID _skillID);
  // Disables the manager of the selected skill; skillID is left as it is.
  void DisableCurrenSkill();
  // skillID = none, touching no manager.
  void ResetSkillID();

 private:
  // Enables the manager of the selected skill (none for none, Gozilla, unknown values
  // and skills whose manager is not in the scene).
  void ActiveSkillSelecting();
};

}  // namespace Dovrel::Kestrune
