/*
 * Reads the live dragons under the skill holder and the static counters of ADragon into one JSON
 * object, changing nothing.
 */
#include "game/skills/creatures/DragonScenarioState.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/PoolManager.h"
#include "game/skills/creatures/ADragon.h"

namespace Dovrel::Kestrune {

nlohmann::json DragonStateDump() {
  nlohmann::json list = nlohmann::json::array();
  // Without a pool manager or holder the list stays empty, while the counters below are still
  // reported.
  if (PoolManager* pools = PoolManager::instance.get(); pools && pools->skillObjHolder()) {
    std::vector<ADragon*> dragons;
    pools->skillObjHolder()->getComponentsInChildren(dragons, false);
    for (ADragon* d : dragons) {
      const engine::Vec2 p = d->node()->position2();
      list.push_back({{"pos", {p.x, p.y}},
                      {"startFiring", d->startFiring},
                      {"endFiring", d->endFiring},
                      {"endBurnGround", d->endBurnGround},
                      {"firing", d->isFiring},
                      {"burningGround", d->isBurningGround},
                      {"animation", d->skeleton ? d->skeleton->current() : ""}});
    }
  }
  // The active count comes from the dragons' enable and disable steps, not from the list's length,
  // so the two can be compared.
  return {{"active", ADragon::dragonActive},
          {"dragons", list},
          {"groundFireHits", ADragon::groundFireHits},
          {"breathHits", ADragon::breathHits}};
}

}  // namespace Dovrel::Kestrune
