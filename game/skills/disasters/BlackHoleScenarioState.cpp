/*
 * Lists the open black holes as JSON by walking the pool manager's holder for skill objects, and
 * gives an empty list when there is no pool manager or holder.
 */
#include "game/skills/disasters/BlackHoleScenarioState.h"

#include "engine/physics/PointEffector.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/BlackHole.h"
#include "game/skills/disasters/BlackHoleSuck.h"

namespace Dovrel::Kestrune {

nlohmann::json BlackHoleStateDump() {
  nlohmann::json holes = nlohmann::json::array();
  PoolManager* pools = PoolManager::instance.get();
  engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  if (holder)
    for (engine::Node* c : holder->children()) {
      const auto* hole = c->getComponent<BlackHole>();
      // The holder also has other skill objects and holes waiting for reuse; neither counts as
      // open.
      if (!hole || !c->activeInHierarchy()) continue;
      const BlackHoleSuck* core = hole->blackHoleSuck.get();
      const engine::Vec2 p = c->position2();
      // A hole without a core reports 0 for both counts, and one without an effector reports that
      // it is not pulling.
      holes.push_back({{"pos", {p.x, p.y}},
                       {"remainMainTime", hole->remainMainTime},
                       {"pulling", hole->pull && hole->pull->isActiveAndEnabled()},
                       {"swallowed", core ? core->swallowed : 0},
                       {"kept", core ? core->holdBackAfewItem.size() : 0u}});
    }
  return {{"holes", std::move(holes)}};
}

}  // namespace Dovrel::Kestrune
