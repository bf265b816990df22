/*
 * Converts between SkillID values and their names by scanning the one name table in both
 * directions.
 */
#include "game/skills/SkillID.h"

namespace Dovrel::Kestrune {

const char* nameOf(SkillID id) {
  for (const auto& [name, value] : engine::EnumNameTable<SkillID>::list)
    if (value == id) return name;
  return "";
}

bool skillIDFromName(const std::string& name, SkillID& out) {
  for (const auto& [n, value] : engine::EnumNameTable<SkillID>::list)
    if (name == n) {
      // Written on a match only; a failed lookup leaves the caller's value untouched.
      out = value;
      return true;
    }
  return false;
}

}  // namespace Dovrel::Kestrune
