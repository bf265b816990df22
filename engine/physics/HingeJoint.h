#pragma once
// A pin at `anchor` about which this node's body turns relative to the connected body.
// Limits in degrees, relative to the relative angle when the joint came alive; a
// reversed pair (lower > upper) is taken as [min, max]. Optional motor (degrees/s,
// maximum torque in mass x units^2/s^2).
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  float lowerAngle() const { return lower_; }
  float upperAngle() const { return upper_; }
  void setLimits(float lowerDeg, float upperDeg);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }
  void setMotorSpeed(float degPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float t);

  // Current angle relative to the reference angle, degrees (0 when not joined).
  float jointAngle() const;

 protected:
  b2JointId createJoint(b2WorldId world, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) override;

 private:
  friend void registerPhysicsComponents();
  void applyLimits();
  void applyMotor();

  bool useLimits_ = false;
  float lower_ = 0, upper_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
};

}  // namespace engine
