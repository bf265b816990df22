#pragma once
// The block catalogue: per block kind, its template, the broken pieces it leaves, its
// cracked sprite, the size of the vines that grow on it, whether it passes fire on and
// whether its joints throw dust when they break. Built once; only the template cache
// `blocksPrefabs` changes (filled by the map loader on the first build).
//
// Readers test a key with find()/contains() wherever a kind may be missing.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/PrefabsBuildingName.h"
#include "game/map/NodeID.h"

namespace engine {
class Template;
}

namespace Dovrel::Kestrune {

struct DataBlock {
  using NodeID = Kestrune::NodeID;

  struct VineInformation {
    engine::Vec2 size;      // drawn width and height of the vine sprite
    engine::Vec2 localPos;  // relative to the block's vines anchor; (0, 0) for every kind
  };

  // "Blocks/" + the kind's name, for every kind but None.
  static const std::map<NodeID, std::string> blocksPrefabsPath;
  // Loaded templates by kind (nullptr where the path did not load); empty at start.
  static std::map<NodeID, const engine::Template*> blocksPrefabs;
  // The real broken pieces, one per break point in turn.
  static const std::map<NodeID, std::vector<PrefabsBuildingName>> partsNameInPool;
  // The light-weight pieces used most of the time.
  static const std::map<NodeID, std::vector<PrefabsBuildingName>> fakePartsNameInPool;
  // "cracked" + the kind's name.
  static const std::map<NodeID, std::string> buildingCrackedSpriteName;
  static const std::map<NodeID, VineInformation> vinesSizeInBlock;
  // The kinds whose breaking joints throw dust (all values true; used as a set).
  static const std::map<NodeID, bool> BlocksCreateDirtEffectWhenDead;
  // Whether a burning block of the kind passes fire on (kinds 0 ... 68).
  static const std::map<NodeID, bool> blockCanSpearFire;

  // Loads every template of blocksPrefabsPath into blocksPrefabs, in kind order, if the
  // cache is empty.
  static void LoadBlockPrefabsIfEmpty();
};

}  // namespace Dovrel::Kestrune
