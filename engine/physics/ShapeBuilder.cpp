/*
 * The public add methods bring local points into the body's frame in Box2D units, drop what is
 * degenerate and create the rest on the body. Boxes and polygons share one path through
 * decomposition and hulls, while chains become one-sided Box2D chains. Whatever is created ends in
 * added(), which records shape ids and masses in the collider. Scale and frame pose are read once
 * at construction, so a builder should not outlive a change of either.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kLinearSlop = 0.005f;           // Box2D units
constexpr float kWeld = kLinearSlop;            // points closer than this merge
constexpr float kMinArea = 4 * kLinearSlop * kLinearSlop;

}  // namespace

// Bounciness 0.5 becomes 0.66; from about 0.76 upward the result is held at 1, so a bounce returns
// no more speed than it had.
float ShapeBuilder::restitutionFor(float b) { return std::clamp(b * 1.32f, 0.0f, 1.0f); }

// A negative scale on one axis mirrors the outline, while negatives on both axes amount to a half
// turn and keep the winding. mirrored_ is computed from scale_, so scale_ must stay declared
// before it in the class.
ShapeBuilder::ShapeBuilder(Collider& collider, b2BodyId body, const Node& frame)
    : collider_(collider),
      body_(body),
      node_(*collider.node()),
      frame_(frame),
      sameNode_(&frame == collider.node()),
      scale_(collider.node()->lossyScale()),
      mirrored_(scale_.x * scale_.y < 0),
      framePos_(frame.position2()),
      frameAngle_(frame.rotation()) {}

Vec2 ShapeBuilder::map(Vec2 local) const {
  Vec2 p = local + collider_.offset();
  Vec2 rel;
  if (sameNode_) {
    // On the body's own node only the scale is applied, since the body itself carries position and
    // rotation.
    rel = {p.x * scale_.x, p.y * scale_.y};
  } else {
    // Goes through world space and undoes the frame's position and rotation but not its scale, so
    // the shape keeps its world size.
    rel = rotate(node_.transformPoint(p) - framePos_, -frameAngle_);
  }
  return rel * kBox2DScale;
}

b2ShapeDef ShapeBuilder::shapeDef() const {
  b2ShapeDef def = b2DefaultShapeDef();
  def.userData = &collider_;
  def.material.friction = collider_.friction();
  def.material.restitution = restitutionFor(collider_.bounciness());
  def.density = collider_.isTrigger() ? 0.0f : 1.0f;
  def.isSensor = collider_.isTrigger();
  def.enableSensorEvents = true;
  def.enableContactEvents = true;
  def.updateBodyMass = false;  // Body::applyMass sets the template mass
  Body* b = collider_.attachedBody();
  def.filter = filterFor(node_.layer(), b && b->fastMover());
  return def;
}

// Pushes to both lists for each shape, so one index finds a shape and its mass. Triggers get zeros
// and add no weight.
void ShapeBuilder::added(b2ShapeId s, const b2MassData& md) {
  collider_.shapes_.push_back(s);
  if (collider_.isTrigger())
    collider_.shapeMass_.push_back({0, 0, 0, 0});
  else
    collider_.shapeMass_.push_back({md.mass, md.center.x, md.center.y, md.rotationalInertia});
}

void ShapeBuilder::addBox(Vec2 center, Vec2 size) {
  Vec2 h = size * 0.5f;
  addPolygon({center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}});
}

void ShapeBuilder::addPolygon(const std::vector<Vec2>& points) {
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) {
    Vec2 m = map(p);
    // A single NaN or infinite point is left out here, before it can reach the decomposition.
    if (isFinite(m)) mapped.push_back(m);
  }
  std::vector<std::vector<Vec2>> pieces;
  if (!decomposeConvex(mapped, B2_MAX_POLYGON_VERTICES, pieces)) return;
  for (auto& piece : pieces) addConvex(std::move(piece));
}

void ShapeBuilder::addConvex(std::vector<Vec2> piece) {
  if (!convexHull(piece, kWeld, kMinArea)) return;
  if (piece.size() > B2_MAX_POLYGON_VERTICES) return;  // cannot happen for decomposed pieces
  b2Vec2 v[B2_MAX_POLYGON_VERTICES];
  for (size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
  b2Hull hull = b2ComputeHull(v, static_cast<int>(piece.size()));
  // b2ComputeHull reports points it cannot use as a hull with count 0, which b2MakePolygon would
  // assert on.
  if (hull.count < 3) return;
  b2Polygon poly = b2MakePolygon(&hull, 0);
  b2ShapeDef def = shapeDef();
  added(b2CreatePolygonShape(body_, &def, &poly), b2ComputePolygonMass(&poly, 1.0f));
}

void ShapeBuilder::addCircle(Vec2 center, float radius) {
  // Circles cannot become ellipses, so the larger axis scale wins: radius 1 under scale (2, -3)
  // gives 3 before the unit conversion.
  float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y)) * kBox2DScale;
  // Written as a negated >= so that NaN is rejected too, along with radii below 0.0025.
  if (!(r >= 0.5f * kLinearSlop) || !std::isfinite(r)) return;
  Vec2 c = map(center);
  b2Circle circle{{c.x, c.y}, r};
  b2ShapeDef def = shapeDef();
  added(b2CreateCircleShape(body_, &def, &circle), b2ComputeCircleMass(&circle, 1.0f));
}

void ShapeBuilder::addChain(const std::vector<Vec2>& points, bool loop) {
  std::vector<b2Vec2> pts;
  pts.reserve(points.size());
  const float minGap = 2 * kLinearSlop;
  for (Vec2 p : points) {
    Vec2 m = map(p);
    if (!isFinite(m)) continue;
    b2Vec2 v{m.x, m.y};
    // Measures from the last point kept, not the last one given, so a run of tiny steps still
    // yields a point once it has moved 0.01.
    if (!pts.empty() && b2DistanceSquared(pts.back(), v) < minGap * minGap) continue;
    pts.push_back(v);
  }
  // Box2D closes a loop itself, so an outline that repeats its first point at the end must lose
  // the copy or it would have a zero-length edge.
  if (loop) {
    while (pts.size() > 1 && b2DistanceSquared(pts.back(), pts.front()) < minGap * minGap) pts.pop_back();
    if (pts.size() < 3) return;
    // Mirroring swaps left and right of each edge; reversing the order puts the colliding side
    // back where the author's winding had it.
    if (mirrored_) std::reverse(pts.begin(), pts.end());
    addOneSidedChain(pts, true);
    return;
  }
  if (pts.size() < 2) return;
  // Two one-sided chains facing away from each other: both sides collide, and the ghost
  // vertices keep bodies from catching on inner corners.
  addOneSidedChain(pts, false);
  std::reverse(pts.begin(), pts.end());
  addOneSidedChain(pts, false);
}

void ShapeBuilder::addOneSidedChain(const std::vector<b2Vec2>& in, bool loop) {
  std::vector<b2Vec2> pts;
  const size_t n = in.size();
  if (loop) {
    collider_.setSolidLoops(true);
    pts = in;
    if (pts.size() == 3) {  // Box2D chains need four points: split the longest edge
      size_t longest = 0;
      float best = -1;
      for (size_t i = 0; i < 3; ++i) {
        float d = b2DistanceSquared(pts[i], pts[(i + 1) % 3]);
        if (d > best) best = d, longest = i;
      }
      // For (0,0), (3,0), (3,4) the longest edge runs from index 2 back to 0, so the midpoint
      // (1.5, 2) goes in at index 3, the end, and the outline is unchanged.
      pts.insert(pts.begin() + longest + 1, b2Lerp(pts[longest], pts[(longest + 1) % 3], 0.5f));
    }
  } else {
    // Open chains carry their ghost points at both ends.
    pts.reserve(n + 2);
    // Each ghost extends its end edge by that edge's own length: (0,0), (2,0) gets (-2,0) and
    // (4,0). Reads two points, which addChain has ensured.
    pts.push_back(b2Add(in[0], b2Sub(in[0], in[1])));
    pts.insert(pts.end(), in.begin(), in.end());
    pts.push_back(b2Add(in[n - 1], b2Sub(in[n - 1], in[n - 2])));
  }
  b2ShapeDef sd = shapeDef();
  b2ChainDef def = b2DefaultChainDef();
  def.userData = &collider_;
  def.points = pts.data();
  def.count = static_cast<int>(pts.size());
  def.isLoop = loop;
  def.filter = sd.filter;
  def.materials = &sd.material;
  def.materialCount = 1;
  def.enableSensorEvents = true;
  b2ChainId chain = b2CreateChain(body_, &def);
  collider_.chains_.push_back(chain);
  std::vector<b2ShapeId> segments(b2Chain_GetSegmentCount(chain));
  segments.resize(b2Chain_GetSegments(chain, segments.data(), static_cast<int>(segments.size())));
  for (b2ShapeId s : segments) {
    // The chain definition has no switch for contact events, so they are turned on segment by
    // segment.
    b2Shape_EnableContactEvents(s, true);
    added(s, b2MassData{});
  }
}

}  // namespace engine
