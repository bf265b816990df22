#pragma once
// Skill rocketArtillery (input style click): each tap sends a launcher truck in from the
// view's edge opposite the tapped point; it fires a salvo of six rockets at the point.
// Any number of trucks can be on their way at once.
#include <nlohmann/json.hpp>

#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class RocketArtilleryTruck;

class RocketArtilleryManager : public SkillManagerBase<RocketArtilleryManager> {
 public:
  // A truck from the pool, sent against world point `attackPos` (null without one).
  RocketArtilleryTruck* CallARocketArtilleryTruck(engine::Vec2 attackPos);

  // Live trucks and rockets for scripted scenarios (the "artillery" dump section).
  static nlohmann::json DumpState();

 protected:
  void ReleaseSkill() override;
};

}  // namespace Dovrel::Kestrune
