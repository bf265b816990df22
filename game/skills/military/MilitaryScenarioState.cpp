/*
 * Builds a snapshot of the military actors as JSON without changing them. MilitaryStateDump walks
 * the children of the pools' skill holder and asks ActorEntry to describe each active one.
 * ActorEntry finds the kind by probing for components, and a null answer tells the caller to skip
 * the node.
 */
#include "game/skills/military/MilitaryScenarioState.h"

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/A10Warthog.h"
#include "game/skills/military/BulletBase.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/military/RpgGun.h"
#include "game/skills/military/Tank.h"
#include "game/skills/military/TankManager.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

namespace {

json pose(const engine::Node* n) {
  // The inner pair holds two numbers and no string key, so the JSON library makes it an array,
  // while the outer list becomes an object.
  return {{"position", {n->position2().x, n->position2().y}}, {"rotation", n->rotation()}};
}

// The entry of one live actor, or null when the node is none of the military kinds.
json ActorEntry(const engine::Node* n) {
  // The first component found decides the kind, so the order of the probes matters for a node that
  // matches more than one.
  json e = pose(n);
  if (const auto* gun = n->getComponent<RpgGun>()) {
    e["kind"] = "RpgGun";
    e["state"] = gun->activeShooting ? "shooting" : "aiming";
    e["shots"] = gun->shots;
    return e;
  }
  if (const auto* rocket = n->getComponent<RpgBullet>()) {
    e["kind"] = "RpgBullet";
    // The flags are tested by priority: a rocket that has exploded reads "exploded" even if it has
    // also expired.
    e["state"] = rocket->isExplode ? "exploded" : rocket->wailForSmokeClears ? "expired" : "flying";
    return e;
  }
  if (const auto* missile = n->getComponent<CruiseMissile>()) {
    e["kind"] = "CruiseMissile";
    e["state"] = missile->isExplode ? "exploded" : missile->followingPath ? "path" : missile->loseControl ? "straight" : "idle";
    return e;
  }
  if (const auto* jet = n->getComponent<A10Warthog>()) {
    e["kind"] = "a10Warthog";
    e["state"] = jet->runningAway ? "runAway" : "attack";
    e["bulletsFired"] = jet->bulletsFired;
    e["health"] = jet->health();
    // A negative y scale is what marks a mirrored jet here.
    e["mirrored"] = n->localScale().y < 0;
    return e;
  }
  if (const auto* tank = n->getComponent<Tank>()) {
    // Indexed by the numeric value of the tank's state, so the names must keep the enum's order
    // and a new state needs an entry here.
    static const char* const kStates[] = {"entering", "aiming", "firing", "leaving", "fading"};
    e["kind"] = "Tank";
    e["state"] = kStates[static_cast<int>(tank->state)];
    e["facingRight"] = tank->facingRight;
    e["turret"] = tank->towerAngle;
    e["cannonShots"] = tank->cannonShots;
    e["ricochets"] = tank->ricochets;
    e["health"] = tank->health();
    return e;
  }
  if (const auto* bullet = n->getComponent<BulletBase>()) {
    // Bullets take their kind from the node's name, so differently named bullets are counted
    // apart.
    e["kind"] = n->name();
    e["state"] = bullet->isHit ? "hit" : "flying";
    return e;
  }
  return nullptr;
}

}  // namespace

json MilitaryStateDump() {
  json out = {{"actors", json::array()}, {"counts", json::object()}, {"tanksCounted", TankManager::numberOfTank}};
  const PoolManager* pools = PoolManager::instance.get();
  const engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  // Without a holder the caller still gets the full layout, with empty lists and the tank count.
  if (!holder) return out;
  for (const engine::Node* n : holder->children()) {
    if (!n->activeInHierarchy()) continue;
    json e = ActorEntry(n);
    if (e.is_null()) continue;
    const std::string kind = e["kind"];
    // A kind not seen before starts from 0, so two tanks and one jet give "Tank": 2 and
    // "a10Warthog": 1.
    out["counts"][kind] = out["counts"].value(kind, 0) + 1;
    out["actors"].push_back(std::move(e));
  }
  return out;
}

}  // namespace Dovrel::Kestrune
