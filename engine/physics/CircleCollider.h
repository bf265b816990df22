#pragma once
// A circle; its radius grows with the larger of the node's |scale x| and |scale y|.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  friend void registerPhysicsComponents();
  float radius_ = 0.5f;
};

}  // namespace engine
