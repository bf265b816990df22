#pragma once
// Pushes targets along a direction: `forceAngle` degrees, in world axes when
// useGlobalAngle is set, else turned by the effector node's rotation.
#include "engine/physics/Effector.h"

namespace engine {

class AreaEffector : public Effector {
 public:
  float forceAngle() const { return forceAngle_; }
  void setForceAngle(float deg) { forceAngle_ = deg; }
  bool useGlobalAngle() const { return useGlobalAngle_; }
  void setUseGlobalAngle(bool on) { useGlobalAngle_ = on; }

 protected:
  Vec2 forceOn(const Collider& effectorCollider, const Collider& target, const Body& targetBody,
               float randomUnit) const override;

 private:
  friend void registerPhysicsComponents();
  float forceAngle_ = 0;
  bool useGlobalAngle_ = false;
};

}  // namespace engine
