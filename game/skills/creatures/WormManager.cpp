/*
 * Creates worms on request and keeps a list of those still out, which the worms leave through
 * Forget and which is destroyed along with the manager.
 */
#include "game/skills/creatures/WormManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/HelperFuction.h"
#include "game/skills/creatures/Worm.h"

namespace Dovrel::Kestrune {

void WormManager::InitInAwake() {
  wormPrefabs = engine::Template::load("Object/Worm");
  if (!wormPrefabs) engine::logError("WormManager: template Object/Worm cannot be loaded; no worm comes");
}

void WormManager::CallWorm() { CallWormAt(HelperFuction::GetMousePosInWorld()); }

void WormManager::CallWormAt(engine::Vec2 at) {
  const float now = engine::time().now();
  // A refused tap does not restart the interval: after a worm at 10.0 s, a tap at 10.4 s is
  // dropped and one at 10.5 s works.
  if (now < lastTimeClick + MIN_INTERVAL || !wormPrefabs) return;
  lastTimeClick = now;
  engine::Node* worm = engine::instantiate(wormPrefabs, nullptr, engine::Activation::Inactive);
  if (!worm) return;
  wormActive.emplace_back(worm);
  if (auto* w = worm->getComponent<Worm>()) w->AttackThis(at);
}

void WormManager::Forget(engine::Node* worm) {
  // Sweeps out entries whose node is already gone as well.
  wormActive.erase(std::remove_if(wormActive.begin(), wormActive.end(),
                                  [worm](const engine::Ref<engine::Node>& r) { return !r || r.get() == worm; }),
                   wormActive.end());
}

void WormManager::onDestroy() {
  SkillManagerBase::onDestroy();
  // Destroys the nodes directly, since Worm::DestroyThis would call Forget and erase from the list
  // during this loop.
  for (auto& w : wormActive)
    if (engine::Node* n = w.get()) n->destroy();
  wormActive.clear();
}

KESTRUNE_SKILL_MANAGER(WormManager, "WormManager", SkillID::Worm);

}  // namespace Dovrel::Kestrune
