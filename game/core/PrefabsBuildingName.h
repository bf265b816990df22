/*
 * Keeps the broken-piece names in a single X-macro list, from which the enum here and the name
 * table in PrefabNames.cpp are both expanded. The position in the list is the enum value, and
 * folderOf derives the folder from that value alone. PoolManager joins folder and name into a
 * template path for every value, so order, spelling and count all matter.
 */
#pragma once
// Broken-piece templates that blocks leave behind: "<folder>/<name>" with the folder
// "BuildingObject/BrokenParts" (values 0-41 and 72), ".../BrokenParts2" (42-50),
// ".../BrokenParts3" (51-71, 73-88) or ".../BrokenParts4" (89-112).
#include <cstddef>

namespace Dovrel::Kestrune {

// Each entry's spelling is also the last part of its template path, so renaming an entry changes
// which template is loaded. Entries carry no folder of their own. A new one added at the end gets
// value 113 and falls into BrokenParts4, while one added earlier shifts all values after it and
// requires new limits in folderOf.
#define KESTRUNE_PREFABS_BUILDING(X)                                                                  \
  X(BrickFakePart1) X(BrickFakePart2) X(BrickFakePart3) X(BrickPart1) X(BrickPart2) X(BrickPart3)     \
  X(StoneWallFakePart1) X(StoneWallFakePart2) X(StoneWallFakePart3) X(StoneWallPart1)                 \
  X(StoneWallPart2) X(StoneWallPart3) X(WoodenPolesPart1) X(WoodenWallPart1)                          \
  X(ConcretePillarFakePart1) X(ConcretePillarFakePart2) X(ConcretePillarPart1) X(ConcretePillarPart2) \
  X(GlassFakePart1) X(GlassFakePart2) X(GlassPart1) X(GlassPart2) X(TemperedGlassFakePart1)           \
  X(TemperedGlassFakePart2) X(TemperedGlassPart1) X(TemperedGlassPart2) X(BrickBlockFakePart1)        \
  X(BrickBlockFakePart2) X(BrickBlockPart1) X(BrickBlockPart2) X(WoodenChairsPart1)                   \
  X(WoodenTablePart1) X(WoodenBoxPart1) X(WoodenBedPart1) X(WoodenBedPart2) X(WoodenDoorPart1)        \
  X(WoodenDoorPart2) X(WoodenDoorPart3) X(CanPart1) X(CanPart2) X(WoodenStairPart1)                   \
  X(WoodenStairPart2)                                                                                 \
  X(Bottle1Part1) X(Bottle2Part1) X(Bottle3Part1) X(Bottle4Part1) X(Bottle5Part1) X(Bottle6Part1)     \
  X(Bottle7Part1) X(Bottle8Part1) X(Bottle9Part1)                                                     \
  X(WoodenCabinet1Part1) X(WoodenCabinet1Part2) X(WoodenCabinet1Part3)                                \
  X(WoodenCabinet2Part1) X(WoodenCabinet2Part2) X(WoodenCabinet2Part3)                                \
  X(WoodenCabinet3Part1) X(WoodenCabinet3Part2) X(WoodenCabinet3Part3)                                \
  X(WoodenCabinet4Part1) X(WoodenCabinet4Part2) X(WoodenCabinet4Part3)                                \
  X(WoodenCabinet5Part1) X(WoodenCabinet5Part2) X(WoodenCabinet5Part3)                                \
  X(WoodenCabinet6Part1) X(WoodenCabinet6Part2) X(WoodenCabinet6Part3)                                \
  X(WoodenCabinet7Part1) X(WoodenCabinet7Part2) X(WoodenCabinet7Part3)                                \
  X(GasPart1)                                                                                         \
  X(WashingMachineFakePart1) X(WashingMachineFakePart2) X(OvenFakePart1) X(OvenFakePart2)             \
  X(RefrigeratorFakePart1) X(RefrigeratorFakePart2) X(RefrigeratorFakePart3)                          \
  X(WallPaintingsFakePart1) X(WallPaintingsFakePart2) X(FilingCabinetFakePart1)                       \
  X(FilingCabinetFakePart2) X(FilingCabinetFakePart3) X(CactusPotsFakePart1) X(FlowerBasketFakePart1) \
  X(ClothesBasketFakePart1) X(FlowerVaseFakePart1)                                                    \
  X(TurquoiseContainerFakePart1) X(TurquoiseContainerFakePart2) X(TurquoiseContainerFakePart3)        \
  X(TurquoiseContainerFakePart4) X(TurquoiseContainerFakePart5) X(TurquoiseContainerFakePart6)        \
  X(GreenContainerFakePart1) X(GreenContainerFakePart2) X(GreenContainerFakePart3)                    \
  X(GreenContainerFakePart4) X(GreenContainerFakePart5) X(GreenContainerFakePart6)                    \
  X(PurpleContainerFakePart1) X(PurpleContainerFakePart2) X(PurpleContainerFakePart3)                 \
  X(PurpleContainerFakePart4) X(PurpleContainerFakePart5) X(PurpleContainerFakePart6)                 \
  X(SenselessFakePart1) X(SenselessFakePart2) X(ConveyorFakePart1) X(ElevatorMotorFakePart1)          \
  X(IndustrialGasCylindersFakePart1) X(RocketEnginePart1)

// Numbering starts at 0 without gaps: BrickFakePart1 is 0, WoodenStairPart2 is 41, Bottle1Part1 is
// 42, and RocketEnginePart1 is 112. pathTable depends on this when it casts its loop index to the
// enum.
enum class PrefabsBuildingName : int {
#define KESTRUNE_X(name) name,
  KESTRUNE_PREFABS_BUILDING(KESTRUNE_X)
#undef KESTRUNE_X
};

// One more than the last value. A static_assert in PrefabNames.cpp compares it with the list, and
// folderOf uses it as its upper bound.
inline constexpr size_t kPrefabsBuildingNameCount = 113;

const char* nameOf(PrefabsBuildingName v);
// Returns an empty string for a value outside the list.
const char* folderOf(PrefabsBuildingName v);

}  // namespace Dovrel::Kestrune
