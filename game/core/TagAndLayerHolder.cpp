/*
 * Builds the layer masks that say which objects each effect or action may touch. Most start from
 * GetWorldObjectLayers and add layers with a bitwise or, so a layer added there reaches all masks
 * except GetBuildingBlockLayer and GetC4CanSetLayers, which list their own. Nothing is cached;
 * each call builds its mask from layer names.
 */
#include "game/core/TagAndLayerHolder.h"

#include "engine/scene/Layers.h"

namespace Dovrel::Kestrune {

using engine::Layers;

int32_t TagAndLayerHolder::GetWorldObjectLayers() {
  return Layers::mask({"building1", "building2", "vehicle", "human", "decorate", "humanInCage"});
}

int32_t TagAndLayerHolder::GetBuildingBlockLayer() { return Layers::mask({"building1", "building2"}); }
int32_t TagAndLayerHolder::GetBombCanApplyForceLayers() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetFireCanHitLayers() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetPetrolCanHitLayers() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetBulletHitLayer() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetObjectBaseSpearFireLayers() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetPullableGravityWeaponLayers() { return GetWorldObjectLayers(); }
int32_t TagAndLayerHolder::GetThunderCanHitLayers() { return GetWorldObjectLayers() | Layers::mask({"ground"}); }
int32_t TagAndLayerHolder::GetToiletLaserHitLayer() { return GetWorldObjectLayers() | Layers::mask({"ground"}); }

int32_t TagAndLayerHolder::GetClickToMoveLayer() {
  return GetWorldObjectLayers() | Layers::mask({"bomb", "contactWithGround", "bullet"});
}

int32_t TagAndLayerHolder::GetPointEffector2DBlackHoleLayers() {
  return GetWorldObjectLayers() | Layers::mask({"shards1", "shards2"});
}

// Follows the black hole mask, so it includes both shard layers, which the pullable mask lacks.
int32_t TagAndLayerHolder::GetSmashableGravityWeaponLayers() { return GetPointEffector2DBlackHoleLayers(); }

// Listed separately because it leaves out human and humanInCage.
int32_t TagAndLayerHolder::GetC4CanSetLayers() {
  return Layers::mask({"building1", "building2", "vehicle", "decorate"});
}

}  // namespace Dovrel::Kestrune
