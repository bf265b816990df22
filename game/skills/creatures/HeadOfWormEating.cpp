/*
 * Handles each touch of the worm's head while isEating is set: bombs go back to the pool, world
 * objects take damage and may give off dirt.
 */
#include "game/skills/creatures/HeadOfWormEating.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;

void HeadOfWormEating::onCreate() {
  cl2 = node()->getComponent<engine::Collider>();
  headT = node();
}

void HeadOfWormEating::onTriggerBegin(engine::Collider& other) {
  if (!isEating) return;
  Node* n = other.node();
  if (!n) return;
  // Bombs return early, so they neither take damage nor count as hits.
  if (n->compareTag(TagAndLayerHolder::bombTag)) {
    PoolManager::Despawn(n, true);
    return;
  }
  auto* object = n->getComponent<ObjectBase>();
  if (!object) return;
  object->Damage(DAMAGE);
  ++hits;
  // Only the effect is limited, not the damage: touches at 10.0 s and 10.2 s both hurt, but the
  // second makes no dirt.
  const float now = engine::time().now();
  if (now < lastTimeCreateDirtEffect + DIRT_INTERVAL || !GameManager::effectIsOn()) return;
  lastTimeCreateDirtEffect = now;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* dirt = PoolManager::SpawnPool(pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak3));
  if (!dirt) return;
  dirt->setParent(pools->effectHolder());
  dirt->setPosition(engine::Vec3(n->position2(), 0));
  dirt->setActive(true);
}

KESTRUNE_COMPONENT(HeadOfWormEating, "HeadOfWormEating", f.add("isEating", &HeadOfWormEating::isEating));

}  // namespace Dovrel::Kestrune
