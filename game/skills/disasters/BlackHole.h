#pragma once
// A black hole: for ten seconds of physics time the point effector on its root pulls
// loose objects in and its core (BlackHoleSuck) swallows what reaches it; then it
// collapses, throws a few of its victims back out and leaves the world.
//
// Template "Object/BlackHole": on the root this component, a kinematic body, a trigger
// circle (the pull range) and a PointEffector; a child "blackHoleSuck" with the core's
// trigger and BlackHoleSuck; a child "mainSprite" (turned as the hole spins).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Node;
class PointEffector;
}  // namespace engine

namespace Dovrel::Kestrune {

class BlackHoleSuck;

class BlackHole : public engine::Component {
 public:
  static constexpr float lifeTime = 10;
  // Degrees per second the picture turns.
  static constexpr float SPIN = -120;

  float remainMainTime = lifeTime;
  bool isExploded = false;
  engine::Ref<BlackHoleSuck> blackHoleSuck;
  engine::Ref<engine::PointEffector> pull;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void Collapse();
  engine::Ref<engine::Node> picture_;
};

}  // namespace Dovrel::Kestrune
