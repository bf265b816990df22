#pragma once
// An axis-aligned box in the node's local frame (size before the node's scale).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  friend void registerPhysicsComponents();
  Vec2 size_{1, 1};
};

}  // namespace engine
