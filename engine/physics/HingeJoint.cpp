/*
 * Keeps hinge settings in degrees and world units and mirrors them into a Box2D revolute joint.
 * The stored fields are the master copy: setters write them first and then push them to the
 * constraint if one is live, while createJoint reads them afresh whenever the constraint is made.
 * Settings changed while not joined therefore take effect at the next creation.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace b2conv;

b2JointId HingeJoint::createJoint(b2WorldId world, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) {
  b2RevoluteJointDef def = b2DefaultRevoluteJointDef();
  fillBase(def.base, a, b, worldAnchor);
  def.enableLimit = useLimits_;
  def.lowerAngle = radians(std::min(lower_, upper_));
  def.upperAngle = radians(std::max(lower_, upper_));
  def.enableMotor = useMotor_;
  def.motorSpeed = radians(motorSpeed_);
  def.maxMotorTorque = torqueToB2(maxMotorTorque_);
  return b2CreateRevoluteJoint(world, &def);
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

// Sorting happens only on the way to Box2D: after setLimits(30, -10) the joint gets -10 to 30, yet
// lowerAngle() still returns 30.
void HingeJoint::applyLimits() {
  b2JointId j = box2dJoint();
  if (B2_IS_NULL(j)) return;
  b2RevoluteJoint_SetLimits(j, radians(std::min(lower_, upper_)), radians(std::max(lower_, upper_)));
  b2RevoluteJoint_EnableLimit(j, useLimits_);
  b2Joint_WakeBodies(j);  // Box2D does not wake them for a limit change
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

// Sends all three motor values whichever one changed, so the live motor cannot end up with a mix
// of old and new.
void HingeJoint::applyMotor() {
  b2JointId j = box2dJoint();
  if (B2_IS_NULL(j)) return;
  b2RevoluteJoint_EnableMotor(j, useMotor_);
  b2RevoluteJoint_SetMotorSpeed(j, radians(motorSpeed_));
  b2RevoluteJoint_SetMaxMotorTorque(j, torqueToB2(maxMotorTorque_));
  b2Joint_WakeBodies(j);  // Box2D does not wake them for a motor change
}

float HingeJoint::jointAngle() const {
  b2JointId j = box2dJoint();
  return B2_IS_NON_NULL(j) ? degrees(b2RevoluteJoint_GetAngle(j)) : 0;
}

}  // namespace engine
