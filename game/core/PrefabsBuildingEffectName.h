/*
 * Defines one list macro that yields both the enum and, in PrefabNames.cpp, the matching names.
 */
#pragma once
// Building effect templates of the pool catalogue: "Effects/<name>".
#include <cstddef>

namespace Dovrel::Kestrune {

#define KESTRUNE_PREFABS_BUILDING_EFFECT(X)                                                   \
  X(DirtFromBuildingBreak1) X(DirtFromBuildingBreak2) X(DirtFromBuildingBreak3)                \
  X(DirtThroughBuilding) X(DirtByBulletHitBuilding) X(FireBurnBuilding) X(PetroDetructionEffect) \
  X(VinesEffect)

// Values follow list order from 0, so DirtFromBuildingBreak1 is 0 and VinesEffect is 7.
enum class PrefabsBuildingEffectName : int {
#define KESTRUNE_X(name) name,
  KESTRUNE_PREFABS_BUILDING_EFFECT(KESTRUNE_X)
#undef KESTRUNE_X
};

// Must equal the number of list entries.
inline constexpr size_t kPrefabsBuildingEffectNameCount = 8;

const char* nameOf(PrefabsBuildingEffectName v);

}  // namespace Dovrel::Kestrune
