#pragma once
// The game's side of the scripted-scenario commands: each returns "" when it ran, or a
// short error text.
//   loadMap {index}       GameManager.LoadMap(index)
//   saveMap {number}      SaveCurrenMap(number) with mapSave = the current map holder
//   loadUserMap {number}  LoadMapFromLocalLow(number), also with mapSave = the holder
//   damage {name, amount} Damage(amount) on the first world object of that node name
//   dump                  the world state (see DumpWorldState)
#include <string>

#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

struct GameScenario {
  static std::string LoadMap(int index);
  static std::string SaveMap(int number);
  static std::string LoadUserMap(int number);
  static std::string Damage(const std::string& name, float amount);

  // For every ObjectBase under the map holder and the pool holders: name, id, layer,
  // active, pos, rot, vel, health, maxHealth, isDead (and the block flags its class
  // adds); mapBounds {minBlocksX, maxBlockX}; the three border positions; the camera
  // position and size; pool counts {idle, inUse} by template name.
  static nlohmann::json DumpWorldState();
};

}  // namespace Dovrel::Kestrune
