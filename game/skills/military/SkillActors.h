#pragma once
// The military skills' actors (vehicles, missiles, drones): taken from the pool and kept
// under the pool's skill holder while they are live.
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

// An actor of class T from the pool of skill prefab `name`, put under the skill holder
// (active or not as the pool hands it out); nullptr, and nothing moved, without a pool or
// when the prefab has no T.
template <class T>
T* SpawnSkillActor(PrefabsSkillName name) {
  PoolManager* pools = PoolManager::instance.get();
  engine::Node* n = pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(name)) : nullptr;
  T* actor = n ? n->getComponent<T>() : nullptr;
  if (actor) n->setParent(pools->skillObjHolder());
  return actor;
}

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
