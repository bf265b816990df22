/*
 * Builds a JSON snapshot of the people on the loaded map. It collects the HumanControls under the
 * map's root, reads their state without changing it, and writes one entry per human while adding
 * up the totals. Entries and totals come from the same pass, so they agree with each other.
 */
#include "game/people/PeopleScenarioState.h"

#include <vector>

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"

namespace Dovrel::Kestrune {

nlohmann::json PeopleStateDump() {
  nlohmann::json humans = nlohmann::json::array();
  const MapManager* maps = MapManager::instance.get();
  // Without a loaded map the result holds zero counts and an empty list, with no dozing or asleep
  // key.
  if (!maps || !maps->LoadFromFile) return {{"count", 0}, {"alive", 0}, {"seated", 0}, {"humans", humans}};
  std::vector<HumanControl*> all;
  maps->LoadFromFile->getComponentsInChildren(all, true);
  int alive = 0, dozing = 0, asleep = 0, seated = 0;
  for (const HumanControl* h : all) {
    const engine::Node* n = h->node();
    const engine::Vec2 p = n->position2();
    const engine::Body* b = n->getComponent<engine::Body>();
    // A human whose node has no body reports zero velocity.
    const engine::Vec2 v = b ? b->velocity() : engine::Vec2();
    float health = 0;
    for (const HumanPart* part : h->parts) health += part->health();
    const auto* chair = n->parent() ? n->parent()->getComponent<HumanInChair>() : nullptr;
    alive += !h->isDead;
    dozing += h->isDozing;
    seated += h->isSeated;
    // Dozing is the human's own state and asleep is Box2D's: one that has just dozed off counts as
    // dozing before its bodies sleep, and a seated one can be asleep without dozing.
    asleep += h->asleep();
    // Seated people are all called "Human": their seat's name tells them apart.
    humans.push_back({{"name", chair ? chair->node()->name() + "/" + n->name() : n->name()},
                      {"alive", !h->isDead},
                      {"health", health},
                      {"position", {p.x, p.y}},
                      {"velocity", {v.x, v.y}},
                      {"direction", h->isMoveToRight ? 1 : -1},
                      {"walking", h->walking()},
                      {"inAir", h->inAir},
                      {"inCage", h->isInCage},
                      {"seated", h->isSeated},
                      {"partsAttached", h->attachedParts()},
                      {"dozing", h->isDozing},
                      {"asleep", h->asleep()}});
  }
  return {{"count", all.size()}, {"alive", alive}, {"dozing", dozing}, {"asleep", asleep}, {"seated", seated}, {"humans", humans}};
}

}  // namespace Dovrel::Kestrune
