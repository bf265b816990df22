/*
 * Defines the block kinds from a single macro list and teaches the field codec to read and write
 * them. The list is expanded once into the enum here and once into the name table in the source
 * file, so value and name stay in step. The codec accepts a name or a number and writes the name.
 */
#pragma once
// The 96 block kinds. Their names are the `iD` values of map files and must be spelled
// exactly. In templates an `ID` field is written as the name ("BrickWall") or the value.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/FieldCodec.h"

namespace Dovrel::Kestrune {

// Order fixes the numeric values: None is 0, BrickWall 1, StoneWall 2. Inserting or reordering
// entries shifts the later ones, so a template field holding a number would then select another
// kind; appending at the end keeps the existing numbers.
#define KESTRUNE_NODE_IDS(X)                                                                        \
  X(None) X(BrickWall) X(StoneWall) X(WoodenPoles) X(WoodenWall) X(ConcretePillar) X(RedIronPillar)  \
  X(GrayIronPillar) X(Glass) X(TemperedGlass) X(BrickBlock) X(SteelBlock) X(WoodenTable)            \
  X(WoodenChairs) X(WoodenDoor) X(WoodenBed) X(LEDLight) X(Light) X(Petro) X(TV) X(Can) X(Sedan)     \
  X(WoodenBox) X(WoodenStairShort) X(WoodenStairNormal) X(WoodenStairLong) X(Bottle1) X(Bottle2)    \
  X(Bottle3) X(Bottle4) X(Bottle5) X(Bottle6) X(Bottle7) X(Bottle8) X(Bottle9) X(WoodenCabinet1)    \
  X(WoodenCabinet2) X(WoodenCabinet3) X(WoodenCabinet4) X(WoodenCabinet5) X(WoodenCabinet6)         \
  X(WoodenCabinet7) X(RedPickupTruck) X(GreenPickupTruck) X(YellowPickupTruck) X(TurquoiseTruck)    \
  X(GreenTruck) X(PurpleTruck) X(PoliceCar) X(Gas) X(WashingMachine) X(Oven) X(Refrigerator)        \
  X(WallPaintings) X(FilingCabinet) X(CactusPots1) X(CactusPots2) X(CactusPots3) X(FlowerBasket)    \
  X(ClothesBasket) X(FlowerVase1) X(FlowerVase2) X(FlowerVase3) X(FlowerVase4) X(TurquoiseSedan)    \
  X(YellowSedan) X(TurquoiseContainer) X(GreenContainer) X(PurpleContainer) X(MagnifyingGlass)      \
  X(HardString) X(SedanTire) X(YellowSedanFront) X(YellowSedanBack) X(YellowSedanFrontDoor)         \
  X(YellowSedanBackDoor) X(YellowSedanFrame) X(TruckEngine) X(AirConditioner) X(CentrifugalFurnace) \
  X(ComputerTree) X(ElectricChargeRemover) X(ElectrictTower) X(TechnocomCompute) X(Teleprompter)    \
  X(TelevisionWall) X(TeslaEmit) X(VilaEngine) X(WallDashboard) X(EliteRedIron) X(Conveyor)         \
  X(ElevatorMotor) X(IndustrialGasCylinders) X(RocketEngine) X(Cable) X(RedCable)

enum class NodeID : int {
#define KESTRUNE_X(name) name,
  KESTRUNE_NODE_IDS(KESTRUNE_X)
#undef KESTRUNE_X
};

// Must match the length of the list: a static_assert on the name table stops the build otherwise,
// and the range checks here and in the source rely on it.
inline constexpr int kNodeIDCount = 96;

// "BrickWall"; "" for a value outside 0 ... 95.
const char* nameOf(NodeID id);
// Exact (case-sensitive) name lookup; false for an empty or unknown name.
bool parseNodeID(std::string_view name, NodeID& out);

}  // namespace Dovrel::Kestrune

namespace engine {

template <>
struct FieldCodec<Dovrel::Kestrune::NodeID, void> {
  static bool read(const nlohmann::json& j, Dovrel::Kestrune::NodeID& v, FieldReadContext&, std::string& err) {
    bool isInteger = false;
    long long i = 0;
    std::string name;
    if (detail::enumToken(j, isInteger, i, name)) {
      // Checked before the cast: 95 is accepted as RedCable, while 96 or -1 falls through to the
      // error.
      if (isInteger && i >= 0 && i < Dovrel::Kestrune::kNodeIDCount) {
        v = static_cast<Dovrel::Kestrune::NodeID>(i);
        return true;
      }
      // On a failed lookup parseNodeID leaves v untouched, so the field keeps its earlier value.
      if (!isInteger && Dovrel::Kestrune::parseNodeID(name, v)) return true;
    }
    err = "expected a block kind name (\"BrickWall\") or a value 0-95";
    return false;
  }
  static void remap(Dovrel::Kestrune::NodeID&, const RemapTable&) {}
  static void write(const Dovrel::Kestrune::NodeID& v, nlohmann::json& out) {
    detail::writeString(out, Dovrel::Kestrune::nameOf(v));
  }
};

}  // namespace engine
