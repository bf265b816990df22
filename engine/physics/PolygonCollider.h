#pragma once
// A simple polygon (any winding, concave allowed) in the node's local frame. Concave
// outlines are split into convex pieces of at most 8 vertices.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  friend void registerPhysicsComponents();
  std::vector<Vec2> points_;
};

}  // namespace engine
