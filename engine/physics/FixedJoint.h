#pragma once
// Welds this node's body to the connected body (or the ground) in their relative pose at
// the moment the joint comes alive. Rigid: no spring.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 protected:
  b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& worldAnchor) override;
};

}  // namespace engine
