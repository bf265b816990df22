// Names and folders of the four pool catalogue enumerations.
#include <iterator>

#include "game/core/PrefabsBuildingEffectName.h"
#include "game/core/PrefabsBuildingName.h"
#include "game/core/PrefabsExplodeEffectName.h"
#include "game/core/PrefabsSkillName.h"

namespace Dovrel::Kestrune {
namespace {

// Variadic because the skill list passes a name and a folder, while the other lists pass a name
// alone.
#define KESTRUNE_NAME(name, ...) #name,
#define KESTRUNE_FOLDER(name, folder) folder,
// Each array expands the same list as its enum, so an entry's index equals the enum value.
const char* const kSkillNames[] = {KESTRUNE_PREFABS_SKILL(KESTRUNE_NAME)};
const char* const kSkillFolders[] = {KESTRUNE_PREFABS_SKILL(KESTRUNE_FOLDER)};
const char* const kExplodeNames[] = {KESTRUNE_PREFABS_EXPLODE(KESTRUNE_NAME)};
const char* const kBuildingEffectNames[] = {KESTRUNE_PREFABS_BUILDING_EFFECT(KESTRUNE_NAME)};
const char* const kBuildingNames[] = {KESTRUNE_PREFABS_BUILDING(KESTRUNE_NAME)};
#undef KESTRUNE_NAME
#undef KESTRUNE_FOLDER

// Stops the build when a list grows or shrinks without its count constant, which pathTable uses as
// its loop bound.
static_assert(std::size(kSkillNames) == kPrefabsSkillNameCount);
static_assert(std::size(kExplodeNames) == kPrefabsExplodeEffectNameCount);
static_assert(std::size(kBuildingEffectNames) == kPrefabsBuildingEffectNameCount);
static_assert(std::size(kBuildingNames) == kPrefabsBuildingNameCount);

// N is deduced from the array. A value outside it gives an empty string, so lookUp can still print
// its error for a bad cast.
template <size_t N>
const char* pick(const char* const (&table)[N], int v) {
  return v >= 0 && static_cast<size_t>(v) < N ? table[v] : "";
}

}  // namespace

const char* nameOf(PrefabsSkillName v) { return pick(kSkillNames, static_cast<int>(v)); }
const char* folderOf(PrefabsSkillName v) { return pick(kSkillFolders, static_cast<int>(v)); }
const char* nameOf(PrefabsExplodeEffectName v) { return pick(kExplodeNames, static_cast<int>(v)); }
const char* nameOf(PrefabsBuildingEffectName v) { return pick(kBuildingEffectNames, static_cast<int>(v)); }
const char* nameOf(PrefabsBuildingName v) { return pick(kBuildingNames, static_cast<int>(v)); }

// The ranges are written by hand, so inserting a value in the middle of the list moves later
// pieces into the wrong folder.
const char* folderOf(PrefabsBuildingName v) {
  int i = static_cast<int>(v);
  if (i < 0 || i >= static_cast<int>(kPrefabsBuildingNameCount)) return "";
  // 72 is GasPart1, which sits among the BrokenParts3 values and must be picked out before the
  // test for 88. Value 45 fails here and gets BrokenParts2.
  if (i <= 41 || i == 72) return "BuildingObject/BrokenParts";
  if (i <= 50) return "BuildingObject/BrokenParts2";
  if (i <= 88) return "BuildingObject/BrokenParts3";
  return "BuildingObject/BrokenParts4";
}

}  // namespace Dovrel::Kestrune
