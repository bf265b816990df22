/*
 * Builds a JSON snapshot of the arrow and the rocks from the live objects, without changing them.
 * bodyState gives the fields that both kinds of rock share, and MeteoriteStateDump adds those of
 * each kind. The top-level keys are present even without a manager or a pool: "aiming" is then
 * false and the arrays are empty.
 */
#include "game/skills/disasters/MeteoriteScenarioState.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/MeteoriteBlock.h"
#include "game/skills/disasters/MeteoriteBlockChidren.h"
#include "game/skills/disasters/MeteoriteManager.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

namespace {

json vec(engine::Vec2 v) { return json::array({v.x, v.y}); }

// A missing body is reported as a zero velocity, and a missing collider as "collides" false.
json bodyState(const BombBase& bomb, const engine::Collider* collider) {
  const engine::Node* n = bomb.node();
  return {{"pos", vec(n->position2())},
          {"vel", vec(bomb.rb2 ? bomb.rb2->velocity() : engine::Vec2())},
          {"exploded", bomb.isExplode},
          {"collides", collider && collider->enabled()}};
}

}  // namespace

json MeteoriteStateDump() {
  json out;
  const MeteoriteManager* m = MeteoriteManager::instance.get();
  bool arrowShown = false;
  json arrow = json::array();
  if (m)
    for (const auto& piece : m->directionImages)
      if (const engine::Node* n = piece.get()) {
        // Asks for activity in the hierarchy because HideDirectionImages switches off only the
        // root; the pieces' own flags would still say shown.
        arrowShown = arrowShown || n->activeInHierarchy();
        arrow.push_back({{"pos", vec(n->position2())}, {"rot", n->rotation()}});
      }
  out["aiming"] = arrowShown;
  out["arrow"] = std::move(arrow);
  json meteorites = json::array(), fragments = json::array();
  if (PoolManager* pools = PoolManager::instance.get()) {
    if (engine::Node* holder = pools->skillObjHolder()) {
      for (engine::Node* c : holder->children()) {
        // The pool's ready-made rocks are created with this same holder, so inactive ones have to
        // be left out.
        if (!c->activeInHierarchy()) continue;
        if (const auto* big = c->getComponent<MeteoriteBlock>()) {
          json e = bodyState(*big, big->cl2.get());
          e["explodeRaycastDistance"] = big->explodeRaycastDistance;
          e["fragments"] = big->childrenReleased;
          meteorites.push_back(std::move(e));
        } else if (const auto* small = c->getComponent<MeteoriteBlockChidren>()) {
          json e = bodyState(*small, small->cl2.get());
          // One axis is enough, as SpawnChildrenMeteorite scales the fragment by a single number.
          e["scale"] = c->localScale().x;
          e["burned"] = small->burned;
          fragments.push_back(std::move(e));
        }
      }
    }
  }
  out["meteorites"] = std::move(meteorites);
  out["fragments"] = std::move(fragments);
  return out;
}

}  // namespace Dovrel::Kestrune
