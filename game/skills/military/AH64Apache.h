#pragma once
// An AH-64 of the Apache squadron: it crosses the map from the left to past the right
// border, nose down, rotors spinning, firing up to twelve rockets on the way, then
// returns to the pool. A world object: explosions damage it.
//
// Template children: "mainSprite" (tilted nose-down in flight), "propeller",
// "tailPropeller", "LaunchRocketPos" (where rockets leave, with their direction) and
// "muzzleEffect" (launch smoke).
#include "engine/core/Ref.h"
#include "game/world/VehicleBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class AH64Apache : public VehicleBase {
 public:
  static inline float moveSpeed = 12;
  static inline int rocketCount = 12;
  static inline float originalRotationz = -18;

  engine::Ref<engine::Node> propeller;
  engine::Ref<engine::Node> tailPropeller;
  engine::Ref<engine::Node> LaunchRocketPos;
  float nextTimeLaunchRocket = 0;
  int remainRocket = 0;
  engine::Ref<engine::ParticleSystem> muzzleEffect;

  void StartStormAttack();

 protected:
  void GetAllComponents() override;
  void InitIndex() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

  void TryLaunchRocket();
  void DisableThis();

 private:
  void StopTweens();
};

}  // namespace Dovrel::Kestrune
