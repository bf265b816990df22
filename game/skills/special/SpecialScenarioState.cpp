/*
 * Builds a JSON snapshot of the teleport gates, the motherships and the laser sword without
 * changing any of them. SpecialStateDump looks up the skill object holder once and hands it to one
 * builder per weapon. Gates, ships and flying slashes are found under that holder, while the
 * waiting gate and the sword's counters come from the managers' singletons. A null holder or
 * manager gives empty lists, zeros or false, so the dump also works before the pools exist.
 */
#include "game/skills/special/SpecialScenarioState.h"

#include <vector>

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "engine/render/LineRenderer.h"
#include "game/skills/special/LaserSwordManager.h"
#include "game/skills/special/TeleportGate.h"
#include "game/skills/special/ToiletMotherShipControl.h"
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
    // SetStart hides portOut and SetPortOut shows it, so its own active flag tells whether the
    // exit has been placed. While this is false, the portOut position below is merely where the
    // node was left.
    e["exitPlaced"] = g->portOut && g->portOut->activeSelf();
    if (g->portOut) e["portOut"] = point(g->portOut->position2());
    e["teleported"] = g->teleportedCount();
    teleported += g->teleportedCount();
    gates.push_back(std::move(e));
  }
  const TeleportManager* m = TeleportManager::instance.get();
  // A map reset can pool the waiting gate while the manager still refers to it, so the reference
  // alone does not prove that a gate is waiting; its node must be active too.
  return {{"gates", std::move(gates)},
          {"teleported", teleported},
          {"waitingForExit", m && m->currenTeleportGate && m->currenTeleportGate->node()->activeInHierarchy()}};
}

const char* phaseName(ToiletMotherShipControl::Phase p) {
  using P = ToiletMotherShipControl::Phase;
  switch (p) {
    case P::idle: return "idle";
    case P::flyingIn: return "flyingIn";
    case P::shaking: return "shaking";
    case P::aiming: return "aiming";
    case P::firing: return "firing";
    case P::burning: return "burning";
    case P::sweeping: return "sweeping";
    case P::fading: return "fading";
    case P::returning: return "returning";
    case P::flyingAway: return "flyingAway";
  }
  return "?";
}

// The count test also guarantees that position(1) exists for the caller that reads the beam's end.
// ResetParts sets the count to 0, and setBeam sets it to 2.
bool beamShown(const engine::LineRenderer* line) { return line && line->visible && line->positionCount() == 2; }

json mothershipSection(engine::Node* holder) {
  json ships = json::array();
  std::vector<ToiletMotherShipControl*> found;
  if (holder) holder->getComponentsInChildren(found, false);
  for (const ToiletMotherShipControl* s : found) {
    json e;
    e["phase"] = phaseName(s->phase());
    e["position"] = point(s->node()->position2());
    e["fromLeft"] = s->lookRight();
    e["gunBeam"] = beamShown(s->gunLaser.get());
    e["eyeBeam"] = beamShown(s->eyeLaser.get());
    if (beamShown(s->gunLaser.get())) e["gunBeamEnd"] = point(s->gunLaser->position(1));
    e["beamHits"] = s->beamHits();
    e["laserExplosions"] = s->laserExplosions();
    ships.push_back(std::move(e));
  }
  return {{"ships", std::move(ships)}};
}

json laserSwordSection(engine::Node* holder) {
  int slashes = 0;
  // Looks at direct children only and adds each test as 0 or 1: two active slashes and one
  // inactive give 2.
  if (holder)
    for (const engine::Node* c : holder->children()) slashes += c->activeSelf() && c->name() == "LaserSwordSlash";
  const LaserSwordManager* m = LaserSwordManager::instance.get();
  // Without a manager the section holds this one key, so a reader must check it before asking for
  // the others.
  if (!m) return {{"manager", false}};
  return {{"manager", true},
          {"samples", m->cuttingInfors.size()},
          {"previewPoints", m->preCutting ? m->preCutting->positionCount() : 0},
          {"slashesFlying", slashes},
          {"strokesCut", m->strokesCut()},
          {"objectsPushed", m->objectsPushed()}};
}

}  // namespace

json SpecialStateDump() {
  engine::Node* holder = PoolManager::instance ? PoolManager::instance->skillObjHolder() : nullptr;
  return {{"teleport", teleportSection(holder)}, {"mothership", mothershipSection(holder)},
          {"laserSword", laserSwordSection(holder)}};
}

}  // namespace Dovrel::Kestrune
