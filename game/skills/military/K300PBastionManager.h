#pragma once
// Skill K300PBastion (input style click): each tap sends a missile truck against the
// tapped point; no cooldown and no cap.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class K300PTruck;

class K300PBastionManager : public SkillManagerBase<K300PBastionManager> {
 public:
  // A truck from the pool against world point `attackPos` (null without one).
  K300PTruck* CallAK300PManagerTruck(engine::Vec2 attackPos);

  // Live trucks, missiles and lids (the "k300p" dump section).
  static nlohmann::json DumpState();

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
