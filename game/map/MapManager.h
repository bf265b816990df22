#pragma once
// Map files: building a map's blocks under one holder, reconnecting their joints, adding
// the map's people, measuring the map and placing its three borders; and writing the
// blocks of an editing container back into a user map file.
//
// Files. A map is {"jsonBlocks": [record, ...]} (JsonBlock). Built-in map i (0-based) is
// the text resource "MapJson/map" + (i + 1), its blocks placed at their record position
// + addPositionToBlock (0, -3.4); user map n is "map{n}.json" in the user data folder,
// placed exactly. The people of a map are the optional template
// "Human/HumanInMap/HumanInMap" + the map's number (i + 1 for built-in maps, n for user
// maps).
//
// Map numbering: CheckJsonMapsExited marks built-in map i as available when
// "MapJson/map" + (i + 1) exists, which is exactly the resource LoadBuiltInMap(i) reads,
// so every map offered to the player can be built. (A shipped "MapJson/map0" is not
// needed and not read.)
//
// Bad input: a file that does not parse, or is not an object with a "jsonBlocks" list,
// gives one log line and an empty map; a record with wrong types, non-finite numbers or
// an empty or unknown iD gives one log line naming the file and the record index and is
// skipped, as is a record whose kind has no template. The rest is built and the holder
// ends active. A missing built-in map leaves the world empty (the holder stays off) and
// is logged; a missing user map is logged as "File is Empty: <time>" and builds no
// blocks (the people are still added).
//
// Joints: every created block with a fixed joint on its root holds the first created
// block (in record order, itself excluded) whose name equals its record's
// connectedRbName, with its own anchor set to connectedAnchor; without a partner (an
// empty or unknown name, or a partner without a rigid body) it holds the ground.
//
// Saving writes the children of `mapSave` after renaming them "block_<n>" with the
// running number of the setting "blockIndexStatic"; the numbers continue after both the
// stored counter and the highest "block_<n>" in the user's map files, the counter is
// saved before the map, and the file is written atomically (a failed write keeps the
// old file). A save that would take the counter past the 32-bit maximum is refused.
//
// Limits (engine/core/InputLimits.h): a map file of more than 8 MB or nested deeper
// than the JSON limit builds nothing; past 10,000 records the rest are left out; a
// position or anchor beyond 10,000 units, a scale outside 0.01..100 (z: up to 100)
// skips the record; a second block of one kind at one place is not built. Each of these
// is one log line.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/BaseSingleton.h"
#include "game/map/JsonBlock.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class MapManager : public BaseSingleton<MapManager> {
 public:
  // A crater of the ground when the map was saved: {"x", "y", "size"} in the file's
  // optional "groundHoles" list, cut again (in order) before the blocks are placed.
  struct GroundHole {
    engine::Vec2 pos;
    float size = 0;
  };
  static constexpr size_t kMaxGroundHoles = 2000;
  static constexpr float kMaxGroundHoleSize = 500;
  struct SaveData {
    std::vector<JsonBlock> jsonBlocks;
    std::vector<GroundHole> groundHoles;
  };

  static inline const std::string jsonMapPath = "MapJson/map";
  // Map files of the map library begin so (their block names count as saved too).
  static constexpr const char* kLibraryFilePrefix = "library_";
  static constexpr int MAX_MAP_INDEX = 20;

  // The borders' positions after the last placement.
  static inline engine::Vec2 leftBorderPos, topBorderPos, rightBorderPos;

  // The world a loose body may fly in: the borders widened by kWorldMargin on either
  // side, kWorldHeight above the top border and kWorldDepth below the ground line.
  // Outside it a body is lost for good (flung off, or fallen off the ground's end).
  static constexpr float kWorldMargin = 300, kWorldHeight = 2000, kWorldDepth = 100;
  // False while no map has placed its borders.
  static bool IsOutsideWorld(engine::Vec2 p);

  // Child nodes found on creation.
  engine::Ref<engine::Node> leftBorder, topBorder, rightBorder;
  engine::Ref<engine::Node> LoadFromFile;  // parent of the current map's blocks and people
  // Set in the scene: the container whose children SaveCurrenMap writes.
  engine::Ref<engine::Node> mapSave;
  engine::Vec2 addPositionToBlock{0, -3.4f};
  std::array<bool, MAX_MAP_INDEX> jsonMapExited{};

  float minBlocksX() const { return minBlocksX_; }
  float maxBlockX() const { return maxBlockX_; }

  // The stored map selection as a built-in map index: itself within 0 ...
  // MAX_MAP_INDEX - 1, else the first map (as the settings check reads such a value).
  // Play and the in-game reset both load this.
  static int SelectedMapIndex(int stored);

  void LoadBuiltInMap(int _mapIndex);
  void LoadMapFromLocalLow(int _mapIndex);
  // False (logged) when the file could not be written; the old file is then kept.
  bool SaveCurrenMap(int newIndexMap);
  // The children of `mapSave` as records, after the naming pass of SaveCurrenMap;
  // false (logged, naming `what`) when there is no mapSave or the names are used up.
  bool CollectCurrenMap(SaveData& out, const std::string& what);
  // Builds a map from map text (blocks placed exactly, as user maps; no people);
  // `file` names it in log lines.
  void LoadMapFromText(const std::string& text, const std::string& file);
  void CheckJsonMapsExited();
  void ClearOldMap();

  // The x extent of the built map; a map with nothing built keeps the previous extent.
  void SetMinMaxBlockPosInCurrenMap();
  void SetMapBorderPosition();
  void ActiveMapBorder();
  void DisableMapBorder();

  // Diagnostic: after 0.1 s tints the sprite red and pulses its scale to 10 and back
  // (0.4 s each way) for ever.
  engine::Routine CheckFixedJointWrong(engine::SpriteRenderer* spr);

  // The map file text of `data` (members in order, no line breaks).
  static std::string ToJson(const SaveData& data);
  // The highest n of a "block_<n>" name in the user's map files and map library
  // (0 when none).
  static long long HighestSavedBlockNumber();
  // Reads map text. Bad records are skipped with one log line each (naming `file` and
  // the record index); `recordIndex`, when given, receives the index of each kept
  // record. False (logged) when the text is not a map at all.
  static bool ParseSaveData(const std::string& text, const std::string& file, SaveData& out,
                            std::vector<size_t>* recordIndex = nullptr);

  // The user map file name of number n: "map{n}.json".
  static std::string UserMapFileName(int n);

 protected:
  void InitOnAwakeFuction() override;

 private:
  // The optional "groundHoles" of a map's root (bad entries skipped, logged).
  static void ParseGroundHoles(const nlohmann::json& root, const std::string& file, SaveData& out);
  // Steps shared by both loaders after the holder was cleared and switched off.
  void BuildFromText(const std::string* text, const std::string& file, engine::Vec2 offset);
  void CreateHuman(int number);
  bool PrepareBuild();

  float minBlocksX_ = 0, maxBlockX_ = 0;
};

}  // namespace Dovrel::Kestrune
