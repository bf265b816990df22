/*
 * Holds an outline and passes it to the shape builder, or nothing while it has under three points.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider::setPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  shapeChanged();
}

void PolygonCollider::buildShapes(ShapeBuilder& out) const {
  if (points_.size() >= 3) out.addPolygon(points_);
}

}  // namespace engine
