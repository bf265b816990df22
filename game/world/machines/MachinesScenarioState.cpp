/*
 * Builds a JSON report by collecting the IMachineStatus components under the map's LoadFromFile
 * and asking each for its state. With no map loaded, the same keys come back with zeros and an
 * empty list.
 */
#include "game/world/machines/MachinesScenarioState.h"

#include <vector>

#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/map/NodeID.h"
#include "game/world/BlockBase.h"
#include "game/world/machines/IMachineStatus.h"

namespace Dovrel::Kestrune {

nlohmann::json MachinesStateDump() {
  nlohmann::json list = nlohmann::json::array();
  int stopped = 0, running = 0;
  const MapManager* maps = MapManager::instance.get();
  if (maps && maps->LoadFromFile) {
    std::vector<IMachineStatus*> machines;
    maps->LoadFromFile->getComponentsInChildren(machines, true);
    for (IMachineStatus* m : machines) {
      // Casts across from the interface to the block, which supplies the name and ID; other
      // objects are not counted.
      auto* block = dynamic_cast<BlockBase*>(m);
      if (!block) continue;
      // Each flag adds 0 or 1. A block may be neither, such as an unlit lamp with health left.
      stopped += m->IsStopped();
      running += m->IsRunning();
      list.push_back({{"name", block->node()->name()},
                      {"id", nameOf(block->ID)},
                      {"stopped", m->IsStopped()},
                      {"running", m->IsRunning()}});
    }
  }
  return {{"count", list.size()}, {"stopped", stopped}, {"running", running}, {"blocks", list}};
}

}  // namespace Dovrel::Kestrune
