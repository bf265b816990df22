#pragma once
// Ties a skill-bar button to its skill. The skill bar reads the id once when it builds.
#include "engine/scene/Component.h"
#include "game/skills/SkillID.h"

namespace Dovrel::Kestrune {

class SkillButton : public engine::Component {
 public:
  SkillID _skillID = SkillID::none;  // set on the button's template

  SkillID skillID() const { return _skillID; }
  void skillID(SkillID id) { _skillID = id; }
};

}  // namespace Dovrel::Kestrune
