#include "engine/physics/FixedJoint.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint::createJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& worldAnchor) {
  b2WeldJointDef def;
  def.Initialize(a, b, worldAnchor);
  def.stiffness = 0;  // rigid
  def.damping = 0;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

}  // namespace engine
