#pragma once
// The tag and layer names the game tests, and the named layer masks built from them.
// Masks are looked up in the engine's layer table (assets/ProjectSettings/Layers.json)
// each time they are asked for; callers that use one often keep it in a static.
#include <cstdint>
#include <string>

namespace Dovrel::Kestrune {

struct TagAndLayerHolder {
  // Tags.
  static inline const std::string objectTag = "node";
  static inline const std::string bombTag = "bomb";
  static inline const std::string groundTag = "ground";
  static inline const std::string limitTag = "limit";
  static inline const std::string teleportGate = "teleportGate";
  static inline const std::string notTeleport = "notTeleport";

  // Layers.
  static inline const std::string glow1LayerMask = "glow1";
  static inline const std::string postProcessingLayerMask = "PostProcessing";
  static inline const std::string backGroundBuildingLayerMask = "backGroundBuilding";
  static inline const std::string building1LayerMask = "building1";
  static inline const std::string building2LayerMask = "building2";
  static inline const std::string shards1LayerMask = "shards1";
  static inline const std::string shards2LayerMask = "shards2";
  static inline const std::string bulletLayerMask = "bullet";
  static inline const std::string contactWithGroundLayerMask = "contactWithGround";
  static inline const std::string groundLayerMask = "ground";
  static inline const std::string gunLayerMask = "gun";
  static inline const std::string bombLayerMask = "bomb";
  static inline const std::string limitColliderLayerMask = "limitCollider";
  static inline const std::string vehicleLayerMask = "vehicle";
  static inline const std::string humanLayerMask = "human";
  static inline const std::string wormLayerMask = "worm";
  static inline const std::string decorateLayerMask = "decorate";
  static inline const std::string humanInCage = "humanInCage";
  static inline const std::string humanCage = "humanCage";

  // "The six" below are the world-object layers: building1, building2, vehicle, human,
  // decorate, humanInCage.
  static int32_t GetWorldObjectLayers();                   // the six
  static int32_t GetBuildingBlockLayer();                  // building1, building2
  static int32_t GetBombCanApplyForceLayers();             // the six
  static int32_t GetFireCanHitLayers();                    // the six
  static int32_t GetPetrolCanHitLayers();                  // the six
  static int32_t GetBulletHitLayer();                      // the six
  static int32_t GetObjectBaseSpearFireLayers();           // the six
  static int32_t GetPullableGravityWeaponLayers();         // the six
  static int32_t GetThunderCanHitLayers();                 // the six, ground
  static int32_t GetToiletLaserHitLayer();                 // the six, ground
  static int32_t GetClickToMoveLayer();                    // the six, bomb, contactWithGround, bullet
  static int32_t GetPointEffector2DBlackHoleLayers();      // the six, shards1, shards2
  static int32_t GetSmashableGravityWeaponLayers();        // the same eight
  static int32_t GetC4CanSetLayers();                      // building1, building2, vehicle, decorate
};

}  // namespace Dovrel::Kestrune
