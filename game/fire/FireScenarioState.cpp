/*
 * Reads both fire singletons into a JSON object without changing them. "burning" counts only live,
 * active entries and so can be lower than the list's size, while "spreading" is the plain list
 * size. A missing manager yields just "manager": false, and a missing skill reports its flame as
 * not playing.
 */
#include "game/fire/FireScenarioState.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "game/fire/BurningObjectManager.h"
#include "game/fire/FireManager.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

nlohmann::json FireStateDump() {
  nlohmann::json out;
  const BurningObjectManager* fire = BurningObjectManager::instance.get();
  if (!fire) return {{"manager", false}};
  int burning = 0;
  for (const auto& o : fire->objectsBurning)
    if (o && o->node()->activeInHierarchy()) ++burning;
  out["manager"] = true;
  out["burning"] = burning;
  out["spreading"] = fire->objectsSpearFire.size();
  out["damageLoop"] = fire->damageLoopRunning();
  out["fireTicks"] = fire->fireTicks();
  out["spreadIgnitions"] = fire->spreadIgnitions();
  const FireManager* skill = FireManager::instance.get();
  out["skillFlamePlaying"] = skill && skill->fireEffect && skill->fireEffect->isPlaying();
  return out;
}

}  // namespace Dovrel::Kestrune
