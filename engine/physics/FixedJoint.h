#pragma once
// Welds this node's body to the connected body (or the ground) in their relative pose at
// the moment the joint comes alive. Rigid: no spring.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 protected:
  b2JointId createJoint(b2WorldId world, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) override;
};

}  // namespace engine
