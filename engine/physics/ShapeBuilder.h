#pragma once
// Turns a collider's shapes (in its node's local frame) into Box2D fixtures on the body
// it belongs to. Validates everything Box2D would assert on (degenerate polygons, too
// many vertices, chain points too close) and drops what cannot be built.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Node;

class ShapeBuilder {
 public:
  // `frame` is the node of the body (the collider's own node for a body of its own).
  ShapeBuilder(Collider& collider, b2Body* body, const Node& frame);

  void addBox(Vec2 center, Vec2 size);
  // Any simple polygon; concave ones are split into convex pieces.
  void addPolygon(const std::vector<Vec2>& points);
  void addCircle(Vec2 center, float radius);
  // Open chains collide on both sides; loops on the right of each edge.
  void addChain(const std::vector<Vec2>& points, bool loop);

  // Shrink of polygon cores so that resting polygons look flush despite Box2D's skin.
  static constexpr float kSkinInset = b2_polygonRadius - 0.5f * b2_linearSlop;

 private:
  Vec2 map(Vec2 local) const;  // collider-local -> body-local, Box2D units
  void addConvex(std::vector<Vec2> piece);
  void addOneSidedChain(const std::vector<b2Vec2>& pts, bool loop);
  // `massShape`: the authored shape the mass is computed from (default: `shape`).
  void create(const b2Shape& shape, const b2Shape* massShape = nullptr);

  Collider& collider_;
  b2Body* body_;
  const Node& node_;
  const Node& frame_;
  bool sameNode_;
  Vec2 scale_;
  bool mirrored_;
  Vec2 framePos_;
  float frameAngle_;
};

}  // namespace engine
