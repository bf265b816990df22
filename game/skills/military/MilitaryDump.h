#pragma once
// Helpers of the military skills' scenario dump sections.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/skills/military/SkillActors.h"

namespace Dovrel::Kestrune {

inline nlohmann::json DumpVec(engine::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

}  // namespace Dovrel::Kestrune
