#include "game/skills/disasters/DisastersScenarioState.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "game/skills/disasters/QuakeManager.h"
#include "game/skills/disasters/TornadoManager.h"

namespace Dovrel::Kestrune {

nlohmann::json TornadoStateDump() {
  const TornadoManager* m = TornadoManager::instance.get();
  if (!m) return {{"manager", false}};
  const engine::Node* t = m->currentTornado.get();
  const bool running = t && t->activeInHierarchy();
  nlohmann::json out = {{"manager", true}, {"running", running}};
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
  return {{"manager", true},
          {"running", m->earthquakeRoutine.valid()},
          {"ready", m->readyForEarthquake},
          {"blocksNearGround", m->buildingsNearGround.size()},
          {"jolts", m->jolts()},
          {"blocksThrown", m->blocksThrown()}};
}

}  // namespace Dovrel::Kestrune
