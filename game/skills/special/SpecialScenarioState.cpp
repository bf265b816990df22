#include "game/skills/special/SpecialScenarioState.h"

#include <vector>

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/special/TeleportGate.h"
#include "game/skills/special/TeleportManager.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

namespace {

json point(engine::Vec2 p) { return json::array({p.x, p.y}); }

json teleportSection(engine::Node* holder) {
  json gates = json::array();
  int teleported = 0;
  std::vector<TeleportGate*> found;
  if (holder) holder->getComponentsInChildren(found, false);
  for (const TeleportGate* g : found) {
    json e;
    e["portIn"] = point(g->node()->position2());
    e["open"] = g->isOpen();
    e["exitPlaced"] = g->portOut && g->portOut->activeSelf();
    if (g->portOut) e["portOut"] = point(g->portOut->position2());
    e["teleported"] = g->teleportedCount();
    teleported += g->teleportedCount();
    gates.push_back(std::move(e));
  }
  const TeleportManager* m = TeleportManager::instance.get();
  return {{"gates", std::move(gates)},
          {"teleported", teleported},
          {"waitingForExit", m && m->currenTeleportGate && m->currenTeleportGate->node()->activeInHierarchy()}};
}

}  // namespace

json SpecialStateDump() {
  engine::Node* holder = PoolManager::instance ? PoolManager::instance->skillObjHolder() : nullptr;
  return {{"teleport", teleportSection(holder)}};
}

}  // namespace Dovrel::Kestrune
