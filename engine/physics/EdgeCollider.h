#pragma once
// Line chains in the node's local frame.
//
// An open chain collides on both sides. A loop (`loop` = true) collides on the right of
// each edge only (Box2D chain loops are one-sided): solid regions need counter-clockwise
// outer boundaries and clockwise holes. A mirrored node keeps the solid side.
//
// `points` is the one chain of a template; setPaths() replaces all chains at run time
// (the destructible ground): the shape is rebuilt, and bodies near the changed segments
// are woken so that what rested there falls.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return paths_.empty() ? empty_ : paths_.front(); }
  void setPoints(std::vector<Vec2> pts);
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void setPaths(std::vector<std::vector<Vec2>> paths);
  bool loop() const { return loop_; }
  void setLoop(bool on);

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  friend void registerPhysicsComponents();
  void replace(std::vector<std::vector<Vec2>> paths);
  std::vector<std::vector<Vec2>> paths_;
  bool loop_ = false;
  static inline const std::vector<Vec2> empty_{};
};

}  // namespace engine
