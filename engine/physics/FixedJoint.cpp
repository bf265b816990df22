/*
 * Builds the Box2D weld for a rigid joint, taking bodies, frames and break limits from the shared
 * base definition.
 */
#include "engine/physics/FixedJoint.h"

#include <box2d/box2d.h>

namespace engine {

b2JointId FixedJoint::createJoint(b2WorldId world, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) {
  b2WeldJointDef def = b2DefaultWeldJointDef();
  fillBase(def.base, a, b, worldAnchor);
  // Zero hertz asks Box2D for full stiffness, not for a limp joint.
  def.linearHertz = 0;  // rigid
  def.angularHertz = 0;
  return b2CreateWeldJoint(world, &def);
}

}  // namespace engine
