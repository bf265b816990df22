#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/physics/Box2DConvert.h"

namespace engine {

using namespace b2conv;

b2Joint* HingeJoint::createJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& worldAnchor) {
  b2RevoluteJointDef def;
  def.Initialize(a, b, worldAnchor);
  def.enableLimit = useLimits_;
  def.lowerAngle = radians(std::min(lower_, upper_));
  def.upperAngle = radians(std::max(lower_, upper_));
  def.enableMotor = useMotor_;
  def.motorSpeed = radians(motorSpeed_);
  def.maxMotorTorque = torqueToB2(maxMotorTorque_);
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  applyLimits();
}

void HingeJoint::setLimits(float lowerDeg, float upperDeg) {
  lower_ = lowerDeg;
  upper_ = upperDeg;
  applyLimits();
}

void HingeJoint::applyLimits() {
  auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
  if (!j) return;
  j->SetLimits(radians(std::min(lower_, upper_)), radians(std::max(lower_, upper_)));
  j->EnableLimit(useLimits_);
}

void HingeJoint::setUseMotor(bool on) {
  useMotor_ = on;
  applyMotor();
}

void HingeJoint::setMotorSpeed(float s) {
  motorSpeed_ = s;
  applyMotor();
}

void HingeJoint::setMaxMotorTorque(float t) {
  maxMotorTorque_ = t;
  applyMotor();
}

void HingeJoint::applyMotor() {
  auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(radians(motorSpeed_));
  j->SetMaxMotorTorque(torqueToB2(maxMotorTorque_));
}

float HingeJoint::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
  return j ? degrees(j->GetJointAngle()) : 0;
}

}  // namespace engine
