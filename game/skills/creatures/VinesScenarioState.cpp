/*
 * Builds a JSON snapshot of the vines by reading the two skill managers without changing them; a
 * missing nut manager just leaves the nuts array empty.
 */
#include "game/skills/creatures/VinesScenarioState.h"

#include "engine/scene/Node.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/NutOfVinesManager.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

nlohmann::json VinesStateDump() {
  const VinesSpearManager* vines = VinesSpearManager::instance.get();
  if (!vines) return {{"manager", false}};
  nlohmann::json nuts = nlohmann::json::array();
  if (const NutOfVinesManager* skill = NutOfVinesManager::instance.get())
    for (const auto& nut : skill->nutOfVineExited)
      if (nut && nut->node()->activeInHierarchy()) {
        const engine::Vec2 p = nut->node()->position2();
        // The parent stands for what the nut sticks to; a nut without one reports an empty name.
        engine::Node* parent = nut->node()->parent();
        nuts.push_back({{"pos", {p.x, p.y}}, {"on", parent ? parent->name() : ""}});
      }
  int crushed = 0;
  // Adds 1 per live, active entry, so destroyed or inactive blocks still on the list don't count.
  for (const auto& b : vines->dameByVines) crushed += b && b->node()->activeInHierarchy();
  return {{"manager", true},
          {"nuts", nuts},
          {"growing", vines->vinesWailSpear.size()},
          {"crushed", crushed},
          {"overgrown", vines->blocksOvergrown()},
          {"vineHits", vines->vineHits()}};
}

}  // namespace Dovrel::Kestrune
