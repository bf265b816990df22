#pragma once
// Helpers of the military skills' scenario dump sections.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

inline nlohmann::json DumpVec(engine::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

// Calls fn(T&) for every active actor of class T directly under the pool's skill holder.
template <class T, class Fn>
void ForEachLiveSkillActor(Fn&& fn) {
  PoolManager* pools = PoolManager::instance.get();
  engine::Node* holder = pools ? pools->skillObjHolder() : nullptr;
  if (!holder) return;
  for (engine::Node* c : holder->children())
    if (T* actor = c->activeInHierarchy() ? c->getComponent<T>() : nullptr) fn(*actor);
}

}  // namespace Dovrel::Kestrune
