#pragma once
// The RPG launcher: turned toward the finger while the player aims it, then fires a
// rocket from its muzzle every attackCountDown seconds in its fixed direction until it
// goes back to the pool (map reset).
//
// Template: children "spawnBullet" (the muzzle) and "Smoke" (back-blast particles).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class RpgGun : public engine::Component {
 public:
  static inline float attackCountDown = 3;

  float timeToNextAttack = 0;
  engine::Ref<engine::Node> spawnBullet;
  engine::Ref<engine::ParticleSystem> Smoke;
  bool activeShooting = false;
  int shots = 0;  // rockets fired since the launcher was placed

  // Turns the launcher so that its right axis points at the world point under the finger.
  void LookAtMousePosition();
  // Turns it so that its right axis points at the world origin.
  void LookAtCenter();
  void ShootBullet();

 protected:
  void onCreate() override;
  void onStart() override { LookAtCenter(); }
  void onEnable() override;
  void onUpdate() override;

 private:
  void LookAt(engine::Vec2 target);
};

}  // namespace Dovrel::Kestrune
