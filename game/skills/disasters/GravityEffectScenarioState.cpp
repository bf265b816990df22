/*
 * Reports the active gravity weapons found directly under the pool manager's skill object holder,
 * reading each one's flags and counters without changing them.
 */
#include "game/skills/disasters/GravityEffectScenarioState.h"

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/GravityEffect.h"

namespace Dovrel::Kestrune {

nlohmann::json GravityEffectStateDump() {
  nlohmann::json weapons = nlohmann::json::array();
  PoolManager* pools = PoolManager::instance.get();
  engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  // With no holder the result still has "weapons", as an empty array.
  if (holder)
    for (engine::Node* c : holder->children()) {
      const auto* g = c->getComponent<GravityEffect>();
      if (!g || !c->activeInHierarchy()) continue;
      const engine::Vec2 p = c->position2();
      // The pull and smash flags come from the children's own active state; the weapon above them
      // has already passed the active check.
      weapons.push_back({{"pos", {p.x, p.y}},
                         {"running", g->inRenovationProcess},
                         {"cycle", g->cycles},
                         {"pulling", g->pull && g->pull->activeSelf()},
                         {"smashing", g->smash && g->smash->activeSelf()},
                         {"belowGroundPos", {g->belowGroundPos.x, g->belowGroundPos.y}},
                         {"craters", g->craters}});
    }
  return {{"weapons", std::move(weapons)}};
}

}  // namespace Dovrel::Kestrune
