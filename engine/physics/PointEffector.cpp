/*
 * Finds the force of a point source on a target: settings pick the source point, target point and
 * falloff, and the force lies along the line joining the two points.
 */
#include "engine/physics/PointEffector.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"

namespace engine {

Vec2 PointEffector::forceOn(const Collider& area, const Collider& target, const Body& targetBody, float r) const {
  Vec2 source;
  if (forceSource_ == EffectorSource::Collider) {
    source = area.center();
  } else {
    Body* own = area.attachedBody();
    source = own ? own->worldCenterOfMass() : node()->position2();
  }
  Vec2 at = forceTarget_ == EffectorTarget::Collider ? target.center() : targetBody.worldCenterOfMass();
  Vec2 d = at - source;
  // At distanceScale 1, a target 2 units away gets 1/2 of the magnitude by InverseLinear and 1/4
  // by InverseSquared; at 0.05 units the floor holds these to 10 and 100 times.
  float scaled = std::max(d.length() * distanceScale_, 0.1f);
  float magnitude = forceMagnitude_ + forceVariation_ * r;
  switch (forceMode_) {
    case EffectorMode::Constant: break;
    case EffectorMode::InverseLinear: magnitude /= scaled; break;
    case EffectorMode::InverseSquared: magnitude /= scaled * scaled; break;
  }
  return d.normalized() * magnitude;
}

}  // namespace engine
