/*
 * Gives ShapeBuilder a centred box; setting an equal size returns early, sparing a rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider::setSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  shapeChanged();
}

void BoxCollider::buildShapes(ShapeBuilder& out) const { out.addBox({0, 0}, size_); }

}  // namespace engine
