#pragma once
// Turns a collider's shapes (in its node's local frame) into Box2D shapes on the body it
// belongs to. Validates everything Box2D would assert on (degenerate polygons, too many
// vertices, chain points too close) and drops what cannot be built.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Node;

class ShapeBuilder {
 public:
  // `frame` is the node of the body (the collider's own node for a body of its own).
  ShapeBuilder(Collider& collider, b2BodyId body, const Node& frame);

  void addBox(Vec2 center, Vec2 size);
  // Any simple polygon; concave ones are split into convex pieces.
  void addPolygon(const std::vector<Vec2>& points);
  void addCircle(Vec2 center, float radius);
  // Open chains collide on both sides; loops on the right of each edge.
  void addChain(const std::vector<Vec2>& points, bool loop);

  // Box2D's restitution for a collider's bounciness: Box2D v3 returns less of the
  // approach speed than the former solver did for the same coefficient (a ball dropped
  // with 0.5 came back at 0.385 of its speed, formerly 0.507), so the coefficient is
  // raised to keep the materials' bounce.
  static float restitutionFor(float bounciness);

 private:
  Vec2 map(Vec2 local) const;  // collider-local -> body-local, Box2D units
  void addConvex(std::vector<Vec2> piece);
  void addOneSidedChain(const std::vector<b2Vec2>& pts, bool loop);
  b2ShapeDef shapeDef() const;
  void added(b2ShapeId s, const b2MassData& md);

  Collider& collider_;
  b2BodyId body_;
  const Node& node_;
  const Node& frame_;
  bool sameNode_;
  Vec2 scale_;
  bool mirrored_;
  Vec2 framePos_;
  float frameAngle_;
};

}  // namespace engine
