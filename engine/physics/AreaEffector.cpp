/*
 * Computes an angled push whose strength is magnitude plus variation times r: 10, 4 and 0.5 give
 * 12.
 */
#include "engine/physics/AreaEffector.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 AreaEffector::forceOn(const Collider&, const Collider&, const Body&, float r) const {
  float angle = useGlobalAngle_ ? forceAngle_ : forceAngle_ + node()->rotation();
  return directionFromAngle(angle) * (forceMagnitude_ + forceVariation_ * r);
}

}  // namespace engine
