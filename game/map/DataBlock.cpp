/*
 * Holds the block catalogue as one hand-written table, a row per kind, and spreads its columns
 * over separate lookup maps during static initialisation. A marker value in a row (empty list,
 * null pointer, zero width, -1 or a false dust flag) gives the kind no key in that column's map,
 * so a missing key carries meaning. Template paths are built from the kind names instead of the
 * table, and the loader later walks them to fill the template cache, the one map that changes.
 * Initialisers of static objects in other source files cannot count on these maps being filled
 * yet.
 */
#include "game/map/DataBlock.h"

#include "engine/resources/Template.h"

namespace Dovrel::Kestrune {
namespace {

using N = NodeID;
using P = PrefabsBuildingName;
using Parts = std::vector<P>;

// A third state beside yes and no, which is why the column is an int and not a bool. SteelBlock
// has 0 and gets a key with the value false; SedanTire has -1 and gets no key at all.
constexpr int kNoFire = -1;   // no entry in blockCanSpearFire
// Zero can serve as the marker because a vine that is drawn needs some width. A row without vines,
// such as TV, puts it in both size fields, though the filter looks at the width alone.
constexpr float kNoVines = 0;  // no entry in vinesSizeInBlock

// One row per kind with an entry in any column.
struct Row {
  // The key in every map made from the table. Keep it unique: a second row with the same id would
  // raise no error, but would overwrite the first in the columns it fills and leave the first
  // row's values in the others.
  N id;
  // The column a piece stands in decides which map it goes to, not its enumerator's name:
  // WashingMachine lists the same two pieces here and in `fake`, so it has a key in both piece
  // maps.
  Parts parts;
  // Independent of `parts`: TurquoiseContainer has four pieces here and none there, WoodenPoles
  // has one there and none here. A key in one piece map therefore says nothing about the other.
  Parts fake;
  const char* cracked;  // nullptr: none
  // Width first, then height, so RedIronPillar's 0.4 and 8 describe a tall, narrow vine. Swapped
  // numbers would still compile.
  float vinesW, vinesH;  // kNoVines: none
  int fire;              // 1 yes, 0 no, kNoFire: none
  bool dust;
};

// The table is a function-local static, so it is built by the first call, whichever map asks
// first. All columns then read the same instance, and the returned reference stays valid until the
// program shuts down.
const std::vector<Row>& rows() {
  // Values are matched to the fields by position, so reordering the fields of Row means reordering
  // every row. A field added at the end would be zero in rows that omit it, which for a column
  // like `fire` means an explicit no and not "no entry". The order of the rows is free, since the
  // maps sort by key. The None row only reaches the fire map, with the value false.
  static const std::vector<Row> table = {
      {N::None, {}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::BrickWall, {P::BrickPart1, P::BrickPart2, P::BrickPart3},
       {P::BrickFakePart1, P::BrickFakePart2, P::BrickFakePart3}, "crackedBrickWall", 0.64f, 4, 1, true},
      {N::StoneWall, {P::StoneWallPart1, P::StoneWallPart3, P::StoneWallPart3},
       {P::StoneWallFakePart1, P::StoneWallFakePart2, P::StoneWallFakePart3}, "crackedStoneWall", 0.64f, 4, 0, true},
      {N::WoodenPoles, {P::WoodenPolesPart1}, {}, nullptr, 0.3f, 4.3f, 1, false},
      {N::WoodenWall, {P::WoodenWallPart1}, {}, nullptr, 0.5f, 4, 1, true},
      {N::ConcretePillar, {P::ConcretePillarPart1, P::ConcretePillarPart2},
       {P::ConcretePillarFakePart1, P::ConcretePillarFakePart2}, "crackedConcretePillar", 0.36f, 4, 0, false},
      {N::RedIronPillar, {}, {}, nullptr, 0.4f, 8, 0, false},
      {N::GrayIronPillar, {}, {}, nullptr, 0.4f, 8, 0, false},
      {N::Glass, {P::GlassPart1, P::GlassPart2}, {P::GlassFakePart1, P::GlassFakePart2}, nullptr, 0.35f, 4, 1, false},
      {N::TemperedGlass, {P::TemperedGlassPart1, P::TemperedGlassPart2},
       {P::TemperedGlassFakePart1, P::TemperedGlassFakePart2}, nullptr, 0.35f, 4, 1, false},
      {N::BrickBlock, {P::BrickBlockPart1, P::BrickBlockPart2}, {P::BrickBlockFakePart1, P::BrickBlockFakePart2},
       "crackedBrickBlock", 1.7f, 1.7f, 1, true},
      {N::SteelBlock, {}, {}, nullptr, 1.5f, 1.5f, 0, false},
      {N::WoodenTable, {}, {}, "crackedWoodenTable", 3.6f, 2, 1, false},
      {N::WoodenChairs, {P::WoodenChairsPart1}, {}, "crackedWoodenChairs", 1.28f, 2.74f, 1, false},
      {N::WoodenDoor, {P::WoodenDoorPart1, P::WoodenDoorPart2, P::WoodenDoorPart3}, {}, "crackedWoodenDoor", 1.88f,
       3.07f, 1, false},
      {N::WoodenBed, {P::WoodenBedPart1, P::WoodenBedPart2}, {}, "crackedWoodenBed", 4.69f, 2.04f, 1, false},
      {N::LEDLight, {}, {}, "crackedLEDLight", 3.61f, 0.84f, 0, false},
      {N::Light, {}, {}, "crackedLight", 1.73f, 1.62f, 0, false},
      {N::Petro, {}, {}, nullptr, 2.67f, 3.79f, 1, false},
      {N::TV, {}, {}, "crackedTV", kNoVines, kNoVines, 1, false},
      {N::Can, {P::CanPart1, P::CanPart2}, {}, "crackedCan", 2.2f, 3.4f, 1, false},
      {N::Sedan, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::WoodenBox, {P::WoodenBoxPart1}, {}, nullptr, 2, 2, 1, false},
      {N::WoodenStairShort, {P::WoodenStairPart1, P::WoodenStairPart2}, {}, "crackedWoodenStairShort", kNoVines,
       kNoVines, 1, false},
      {N::WoodenStairNormal, {P::WoodenStairPart1, P::WoodenStairPart2}, {}, "crackedWoodenStairNormal", kNoVines,
       kNoVines, 1, false},
      {N::WoodenStairLong, {P::WoodenStairPart1, P::WoodenStairPart2}, {}, "crackedWoodenStairLong", kNoVines,
       kNoVines, 1, false},
      {N::Bottle1, {P::Bottle1Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle2, {P::Bottle2Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle3, {P::Bottle3Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle4, {P::Bottle4Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle5, {P::Bottle5Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle6, {P::Bottle6Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle7, {P::Bottle7Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle8, {P::Bottle8Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::Bottle9, {P::Bottle9Part1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::WoodenCabinet1, {P::WoodenCabinet1Part1, P::WoodenCabinet1Part2, P::WoodenCabinet1Part3}, {},
       "crackedWoodenCabinet1", 2.8f, 3, 1, false},
      {N::WoodenCabinet2, {P::WoodenCabinet2Part1, P::WoodenCabinet2Part2, P::WoodenCabinet2Part3}, {},
       "crackedWoodenCabinet2", 1.9f, 3.4f, 1, false},
      {N::WoodenCabinet3, {P::WoodenCabinet3Part1, P::WoodenCabinet3Part2, P::WoodenCabinet3Part3}, {},
       "crackedWoodenCabinet3", 5.3f, 6.45f, 1, false},
      {N::WoodenCabinet4, {P::WoodenCabinet4Part1, P::WoodenCabinet4Part2, P::WoodenCabinet4Part3}, {},
       "crackedWoodenCabinet4", 2.68f, 1.59f, 1, false},
      {N::WoodenCabinet5, {P::WoodenCabinet5Part1, P::WoodenCabinet5Part2, P::WoodenCabinet5Part3}, {},
       "crackedWoodenCabinet5", 3.15f, 3.16f, 1, false},
      {N::WoodenCabinet6, {P::WoodenCabinet6Part1, P::WoodenCabinet6Part2, P::WoodenCabinet6Part3}, {},
       "crackedWoodenCabinet6", 3.57f, 4.55f, 1, false},
      {N::WoodenCabinet7, {P::WoodenCabinet7Part1, P::WoodenCabinet7Part2, P::WoodenCabinet7Part3}, {},
       "crackedWoodenCabinet7", 3.21f, 4, 1, false},
      {N::RedPickupTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::GreenPickupTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::YellowPickupTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::TurquoiseTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::GreenTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::PurpleTruck, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::PoliceCar, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::Gas, {P::GasPart1}, {}, nullptr, kNoVines, kNoVines, 0, false},
      {N::WashingMachine, {P::WashingMachineFakePart1, P::WashingMachineFakePart2},
       {P::WashingMachineFakePart1, P::WashingMachineFakePart2}, nullptr, 2.66f, 3, 1, false},
      {N::Oven, {P::OvenFakePart1, P::OvenFakePart2}, {P::OvenFakePart1, P::OvenFakePart2}, nullptr, 2.3f, 2.3f, 1,
       false},
      {N::Refrigerator, {P::RefrigeratorFakePart1, P::RefrigeratorFakePart2, P::RefrigeratorFakePart3},
       {P::RefrigeratorFakePart1, P::RefrigeratorFakePart2, P::RefrigeratorFakePart3}, nullptr, 1.91f, 3.84f, 1,
       false},
      {N::WallPaintings, {P::WallPaintingsFakePart1, P::WallPaintingsFakePart2},
       {P::WallPaintingsFakePart1, P::WallPaintingsFakePart2}, nullptr, kNoVines, kNoVines, 1, false},
      {N::FilingCabinet, {P::FilingCabinetFakePart1, P::FilingCabinetFakePart2, P::FilingCabinetFakePart3},
       {P::FilingCabinetFakePart1, P::FilingCabinetFakePart2, P::FilingCabinetFakePart3}, nullptr, kNoVines,
       kNoVines, 1, false},
      {N::CactusPots1, {P::CactusPotsFakePart1}, {P::CactusPotsFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::CactusPots2, {P::CactusPotsFakePart1}, {P::CactusPotsFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::CactusPots3, {P::CactusPotsFakePart1}, {P::CactusPotsFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::FlowerBasket, {P::FlowerBasketFakePart1}, {P::FlowerBasketFakePart1}, nullptr, kNoVines, kNoVines, 1,
       false},
      {N::ClothesBasket, {P::ClothesBasketFakePart1}, {P::ClothesBasketFakePart1}, nullptr, kNoVines, kNoVines, 1,
       false},
      {N::FlowerVase1, {P::FlowerVaseFakePart1}, {P::FlowerVaseFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::FlowerVase2, {P::FlowerVaseFakePart1}, {P::FlowerVaseFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::FlowerVase3, {P::FlowerVaseFakePart1}, {P::FlowerVaseFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::FlowerVase4, {P::FlowerVaseFakePart1}, {P::FlowerVaseFakePart1}, nullptr, kNoVines, kNoVines, 0, false},
      {N::TurquoiseSedan, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::YellowSedan, {}, {}, nullptr, kNoVines, kNoVines, 1, false},
      {N::TurquoiseContainer, {},
       {P::TurquoiseContainerFakePart1, P::TurquoiseContainerFakePart2, P::TurquoiseContainerFakePart3,
        P::TurquoiseContainerFakePart4},
       "crackedTurquoiseContainer", 14.6f, 6.8f, 1, false},
      {N::GreenContainer, {},
       {P::GreenContainerFakePart1, P::GreenContainerFakePart2, P::GreenContainerFakePart3,
        P::GreenContainerFakePart4},
       "crackedGreenContainer", 14.6f, 6.8f, 1, false},
      {N::PurpleContainer, {},
       {P::PurpleContainerFakePart1, P::PurpleContainerFakePart2, P::PurpleContainerFakePart3,
        P::PurpleContainerFakePart4},
       "crackedPurpleContainer", 14.6f, 6.8f, 1, false},
      {N::SedanTire, {}, {}, nullptr, 1.79f, 1.56f, kNoFire, false},
      {N::YellowSedanFront, {}, {}, nullptr, 3.15f, 1.83f, kNoFire, false},
      {N::YellowSedanBack, {}, {}, nullptr, 2.2f, 2, kNoFire, false},
      {N::YellowSedanFrontDoor, {}, {}, nullptr, 2.55f, 2.32f, kNoFire, false},
      {N::YellowSedanBackDoor, {}, {}, nullptr, 2.46f, 2.43f, kNoFire, false},
      {N::YellowSedanFrame, {}, {}, nullptr, 9.18f, 2.63f, kNoFire, false},
      {N::AirConditioner, {}, {P::SenselessFakePart1}, nullptr, 2.31f, 1.21f, kNoFire, false},
      {N::CentrifugalFurnace, {}, {P::SenselessFakePart1}, nullptr, 4.63f, 3.24f, kNoFire, false},
      {N::ComputerTree, {}, {P::SenselessFakePart1}, nullptr, 2.2f, 3.24f, kNoFire, false},
      {N::ElectricChargeRemover, {}, {P::SenselessFakePart1}, nullptr, 2.2f, 2.2f, kNoFire, false},
      {N::ElectrictTower, {}, {P::SenselessFakePart1}, nullptr, 2.2f, 2.2f, kNoFire, false},
      {N::TechnocomCompute, {}, {P::SenselessFakePart1, P::SenselessFakePart2}, nullptr, 2.6f, 2, kNoFire, false},
      {N::Teleprompter, {}, {P::SenselessFakePart1}, nullptr, 2.6f, 4.62f, kNoFire, false},
      {N::TelevisionWall, {}, {P::SenselessFakePart1}, nullptr, 2.87f, 2.3f, kNoFire, false},
      {N::TeslaEmit, {}, {P::SenselessFakePart1}, nullptr, 1.8f, 6.9f, kNoFire, false},
      {N::VilaEngine, {}, {P::SenselessFakePart1}, nullptr, 5.72f, 2.7f, kNoFire, false},
      {N::WallDashboard, {}, {P::SenselessFakePart1}, nullptr, 2, 1.7f, kNoFire, false},
      {N::EliteRedIron, {}, {}, nullptr, 1.05f, 8.37f, kNoFire, false},
      {N::Conveyor, {}, {P::ConveyorFakePart1}, nullptr, 4.13f, 1.24f, kNoFire, false},
      {N::ElevatorMotor, {}, {P::ElevatorMotorFakePart1}, nullptr, 2.38f, 1.85f, kNoFire, false},
      {N::IndustrialGasCylinders, {}, {P::IndustrialGasCylindersFakePart1}, nullptr, 2.44f, 1.5f, kNoFire, false},
      {N::RocketEngine, {}, {P::RocketEnginePart1}, nullptr, 5, 8.69f, kNoFire, false},
      {N::Cable, {}, {}, nullptr, 0.73f, 2.84f, kNoFire, false},
      {N::RedCable, {}, {}, nullptr, 0.73f, 2.84f, kNoFire, false},
  };
  return table;
}

// V has to be named by the caller because it cannot be deduced from the picker, while F is. The
// picker receives the output map itself instead of returning a value, which lets it add nothing
// for a row that lacks the column.
template <class V, class F>
std::map<NodeID, V> column(F&& pick) {
  std::map<NodeID, V> out;
  for (const Row& r : rows()) pick(r, out);
  return out;
}

}  // namespace

// Being const, this map and the other column maps have no operator[]; at() throws for a kind
// without a key.
const std::map<NodeID, DataBlock::VineInformation> DataBlock::vinesSizeInBlock =
    column<DataBlock::VineInformation>([](const Row& r, auto& out) {
      // The exact float comparison works because the marker is stored as the same constant and
      // never computed. BrickWall gets the size (0.64, 4) and the offset (0, 0); TV gets no key.
      if (r.vinesW != kNoVines) out[r.id] = {{r.vinesW, r.vinesH}, {0, 0}};
    });

const std::map<NodeID, bool> DataBlock::BlocksCreateDirtEffectWhenDead = column<bool>([](const Row& r, auto& out) {
  // False is never stored, so testing for the key and reading the value of a found key give the
  // same answer. BrickWall is in the map, Glass is not.
  if (r.dust) out[r.id] = true;
});

const std::map<NodeID, std::string> DataBlock::buildingCrackedSpriteName =
    column<std::string>([](const Row& r, auto& out) {
      // The test must come first, since making a std::string from a null pointer is undefined
      // behaviour. The text is copied, so the map does not depend on the table's pointer.
      if (r.cracked) out[r.id] = r.cracked;
    });

const std::map<NodeID, std::vector<PrefabsBuildingName>> DataBlock::partsNameInPool =
    column<std::vector<PrefabsBuildingName>>([](const Row& r, auto& out) {
      // Skipping empty lists guarantees that a list found here has at least one piece, so taking
      // an index modulo its size cannot divide by zero.
      if (!r.parts.empty()) out[r.id] = r.parts;
    });

const std::map<NodeID, std::vector<PrefabsBuildingName>> DataBlock::fakePartsNameInPool =
    column<std::vector<PrefabsBuildingName>>([](const Row& r, auto& out) {
      // Gives the same guarantee as the real pieces: a found list is never empty. AirConditioner
      // has one piece here and no key among the real ones.
      if (!r.fake.empty()) out[r.id] = r.fake;
    });

// Holds plain pointers, and nothing in this struct deletes the templates behind them.
std::map<NodeID, const engine::Template*> DataBlock::blocksPrefabs;

// The lambda is called on the spot, which lets the map be filled in a loop and still be const.
const std::map<NodeID, std::string> DataBlock::blocksPrefabsPath = [] {
  std::map<NodeID, std::string> out;
  // Starting at 1 skips None, and the count is an exclusive bound, so the kinds must be numbered
  // without gaps. A kind gets its path here even if it has no row in the table.
  for (int i = 1; i < kNodeIDCount; ++i) out[static_cast<NodeID>(i)] = std::string("Blocks/") + nameOf(static_cast<NodeID>(i));
  return out;
}();

const std::map<NodeID, bool> DataBlock::blockCanSpearFire = column<bool>([](const Row& r, auto& out) {
  // The comparison turns 1 into true and 0 into false; only -1 is left out.
  if (r.fire != kNoFire) out[r.id] = r.fire == 1;
});

void DataBlock::LoadBlockPrefabsIfEmpty() {
  // A non-empty map is the only sign that loading has happened. A single entry put in beforehand
  // would therefore keep all the others from being loaded.
  if (!blocksPrefabs.empty()) return;
  // A null result is stored as well, so a path that failed keeps its key and is not tried again by
  // later calls. Readers must check the pointer as well as the key.
  for (auto& [id, path] : blocksPrefabsPath) blocksPrefabs[id] = engine::Template::load(path);
}

}  // namespace Dovrel::Kestrune
