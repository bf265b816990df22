/*
 * Gives ShapeBuilder a centred circle; setting the radius it already has returns early, sparing a
 * rebuild.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider::setRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  shapeChanged();
}

void CircleCollider::buildShapes(ShapeBuilder& out) const { out.addCircle({0, 0}, radius_); }

}  // namespace engine
