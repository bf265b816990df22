#pragma once
// Applies a fixed force and torque to the node's body in every physics step until they
// are changed. `force` is in world axes, `relativeForce` in the body's own axes.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class ConstantForce : public Component {
 public:
  int activationOrder() const override { return kJointOrder; }
  ~ConstantForce() override;

  Vec2 force() const { return force_; }
  void setForce(Vec2 f) { force_ = f; }
  Vec2 relativeForce() const { return relativeForce_; }
  void setRelativeForce(Vec2 f) { relativeForce_ = f; }
  float torque() const { return torque_; }
  void setTorque(float t) { torque_ = t; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend void registerPhysicsComponents();
  void apply();

  PhysicsWorld* world_ = nullptr;
  int32_t worldIndex_ = -1;
  Vec2 force_, relativeForce_;
  float torque_ = 0;
};

}  // namespace engine
