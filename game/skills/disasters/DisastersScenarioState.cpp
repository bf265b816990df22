/*
 * Builds JSON snapshots of the five natural disasters for scripted scenarios and changes nothing
 * in the game. The tornado, quake and thunder dumps read their manager singleton and shrink to a
 * lone "manager": false when it is absent. The volcano and ice dumps use the manager only for that
 * flag: their lists come from walking the children of the pool manager's skill object holder,
 * where inactive nodes are skipped.
 */
#include "game/skills/disasters/DisastersScenarioState.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/IceColumn.h"
#include "game/skills/disasters/IceManager.h"
#include "game/skills/disasters/LavaBlock.h"
#include "game/skills/disasters/ThunderManager.h"
#include "game/skills/disasters/Volcano.h"
#include "game/skills/disasters/VolcanoManager.h"
#include "game/skills/disasters/QuakeManager.h"
#include "game/skills/disasters/TornadoManager.h"

namespace Dovrel::Kestrune {

nlohmann::json TornadoStateDump() {
  const TornadoManager* m = TornadoManager::instance.get();
  if (!m) return {{"manager", false}};
  const engine::Node* t = m->currentTornado.get();
  // A tornado that is still referenced but switched off, itself or through a parent, counts as not
  // running.
  const bool running = t && t->activeInHierarchy();
  nlohmann::json out = {{"manager", true}, {"running", running}};
  // The keys x, y and emitting are absent while no tornado runs, so a reader has to test "running"
  // first.
  if (!running) return out;
  out["x"] = t->position().x;
  out["y"] = t->position().y;
  const engine::ParticleSystem* e = m->TornadoEffect1.get();
  out["emitting"] = e && e->isEmitting();
  return out;
}

nlohmann::json QuakeStateDump() {
  const QuakeManager* m = QuakeManager::instance.get();
  if (!m) return {{"manager", false}};
  // "running" tells whether the routine handle is valid; it is independent of the "ready" flag, so
  // a scenario can check both.
  return {{"manager", true},
          {"running", m->earthquakeRoutine.valid()},
          {"ready", m->readyForEarthquake},
          {"blocksNearGround", m->buildingsNearGround.size()},
          {"jolts", m->jolts()},
          {"blocksThrown", m->blocksThrown()}};
}

nlohmann::json VolcanoStateDump() {
  nlohmann::json out = {{"manager", static_cast<bool>(VolcanoManager::instance)},
                        {"volcanoes", nlohmann::json::array()},
                        {"lavaBlocks", nlohmann::json::array()}};
  const PoolManager* pools = PoolManager::instance.get();
  const engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  // Without a pool manager or holder the lists stay empty but present, so the shape of the result
  // doesn't change.
  if (!holder) return out;
  for (const engine::Node* c : holder->children()) {
    if (!c->activeInHierarchy()) continue;
    if (const auto* v = c->getComponent<Volcano>()) {
      // coneTop falls back to 0 when the volcano has no axis, so 0 can't be told apart from a cone
      // top at height 0.
      out["volcanoes"].push_back({{"x", c->position().x},
                                  {"coneTop", v->axis ? v->axis->position().y : 0.0f},
                                  {"phase", v->phase()},
                                  {"lavaThrown", v->lavaThrown()}});
    } else if (const auto* l = c->getComponent<LavaBlock>()) {
      out["lavaBlocks"].push_back({{"x", c->position().x},
                                   {"y", c->position().y},
                                   {"exploded", l->isExplode},
                                   {"colliding", l->cl2 && l->cl2->enabled()}});
    }
  }
  return out;
}

nlohmann::json ThunderStateDump() {
  const ThunderManager* m = ThunderManager::instance.get();
  if (!m) return {{"manager", false}};
  // The pair of numbers under "lastStrike" becomes a JSON array, because nlohmann builds an object
  // only when every element is a pair led by a string.
  return {{"manager", true},
          {"thunders", m->thunders()},
          {"bolts", m->bolts()},
          {"lastStrike", {m->lastStrike().x, m->lastStrike().y}}};
}

nlohmann::json IceStateDump() {
  nlohmann::json out = {{"manager", static_cast<bool>(IceManager::instance)}, {"columns", nlohmann::json::array()}};
  const PoolManager* pools = PoolManager::instance.get();
  const engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  if (!holder) return out;
  for (const engine::Node* c : holder->children()) {
    const auto* ice = c->activeInHierarchy() ? c->getComponent<IceColumn>() : nullptr;
    if (!ice) continue;
    const engine::Body* v = ice->current();
    // foot and scale are 0 while no variant stands. The x scale is enough, since RiseUp gives a
    // variant the same scale on all three axes.
    out["columns"].push_back({{"x", c->position().x},
                              {"y", c->position().y},
                              {"phase", ice->phase()},
                              {"foot", v ? v->node()->position().y : 0.0f},
                              {"scale", v ? v->node()->localScale().x : 0.0f}});
  }
  return out;
}

}  // namespace Dovrel::Kestrune
