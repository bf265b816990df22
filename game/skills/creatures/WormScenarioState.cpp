/*
 * Describes the worms on the manager's list as JSON, following each one from its root to its body,
 * from there to the head, and on to the head's hit counter.
 */
#include "game/skills/creatures/WormScenarioState.h"

#include "engine/scene/Node.h"
#include "game/skills/creatures/CreateWormBody.h"
#include "game/skills/creatures/HeadOfWormEating.h"
#include "game/skills/creatures/Worm.h"
#include "game/skills/creatures/WormManager.h"

namespace Dovrel::Kestrune {

namespace {
nlohmann::json vec(engine::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
}  // namespace

nlohmann::json WormStateDump() {
  nlohmann::json worms = nlohmann::json::array();
  if (const WormManager* m = WormManager::instance.get())
    for (const auto& ref : m->wormActive) {
      const engine::Node* n = ref.get();
      const Worm* w = n ? n->getComponent<Worm>() : nullptr;
      // A node marked for destruction can still be reached through its Ref, so it is left out
      // explicitly.
      if (!w || n->destroying()) continue;
      nlohmann::json e = {{"phase", w->phase}, {"fromLeft", w->fromLeft}, {"root", vec(n->position2())},
                          {"attackPos", vec(w->attackPos)}};
      // A missing "prey" gives a JSON null, so the key is there either way; the head is treated
      // alike.
      e["prey"] = w->prey ? vec(w->prey->position2()) : nlohmann::json();
      const auto* body = n->getComponent<CreateWormBody>();
      e["segments"] = body ? body->neckSegments.size() : 0u;
      const engine::Node* head = body ? body->head.get() : nullptr;
      e["head"] = head ? vec(head->position2()) : nlohmann::json();
      const auto* eating = head ? head->getComponent<HeadOfWormEating>() : nullptr;
      // Without a body, head or eating component the count reads 0.
      e["hits"] = eating ? eating->hits : 0;
      worms.push_back(std::move(e));
    }
  return {{"worms", std::move(worms)}};
}

}  // namespace Dovrel::Kestrune
