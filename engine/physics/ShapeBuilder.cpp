#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kWeld = b2_linearSlop;          // points closer than this merge
constexpr float kMinArea = 4 * b2_linearSlop * b2_linearSlop;

// Moves each edge of a convex counter-clockwise polygon inward by d; false when the
// result would be too small to keep.
bool inset(std::vector<Vec2>& p, float d) {
  const size_t n = p.size();
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 e = p[(i + 1) % n] - p[i];
    float l = e.length();
    if (l < 4 * d) return false;
    normals[i] = {e.y / l, -e.x / l};
  }
  std::vector<Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
    float k = 1 + Vec2::dot(n1, n2);
    if (k < 0.5f) return false;  // very sharp corner
    out[i] = p[i] - (n1 + n2) * (d / k);
  }
  if (!convexHull(out, kWeld, kMinArea) || out.size() != n) return false;
  p = std::move(out);
  return true;
}

}  // namespace

ShapeBuilder::ShapeBuilder(Collider& collider, b2Body* body, const Node& frame)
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
    rel = {p.x * scale_.x, p.y * scale_.y};
  } else {
    rel = rotate(node_.transformPoint(p) - framePos_, -frameAngle_);
  }
  return rel * kBox2DScale;
}

void ShapeBuilder::create(const b2Shape& shape, const b2Shape* massShape) {
  b2MassData md;
  md.mass = 0;
  md.center.SetZero();
  md.I = 0;
  if (!collider_.isTrigger()) (massShape ? massShape : &shape)->ComputeMass(&md, 1.0f);
  collider_.fixtureMass_.push_back({md.mass, md.center.x, md.center.y, md.I});
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = collider_.friction();
  def.restitution = collider_.bounciness();
  def.density = collider_.isTrigger() ? 0.0f : 1.0f;
  def.isSensor = collider_.isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
  collider_.fixtures_.push_back(body_->CreateFixture(&def));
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
    if (isFinite(m)) mapped.push_back(m);
  }
  std::vector<std::vector<Vec2>> pieces;
  if (!decomposeConvex(mapped, b2_maxPolygonVertices, pieces)) return;
  for (auto& piece : pieces) addConvex(std::move(piece));
}

void ShapeBuilder::addConvex(std::vector<Vec2> piece) {
  if (!convexHull(piece, kWeld, kMinArea)) return;
  if (piece.size() > b2_maxPolygonVertices) return;  // cannot happen for decomposed pieces
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
  b2PolygonShape authored;
  authored.Set(v, static_cast<int32>(piece.size()));
  std::vector<Vec2> shrunk = piece;
  if (!inset(shrunk, kSkinInset)) {
    create(authored);
    return;
  }
  for (size_t i = 0; i < shrunk.size(); ++i) v[i] = {shrunk[i].x, shrunk[i].y};
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(shrunk.size()));
  create(shape, &authored);
}

void ShapeBuilder::addCircle(Vec2 center, float radius) {
  float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y)) * kBox2DScale;
  if (!(r >= 0.5f * b2_linearSlop) || !std::isfinite(r)) return;
  Vec2 c = map(center);
  b2CircleShape shape;
  shape.m_p = {c.x, c.y};
  shape.m_radius = r;
  create(shape);
}

void ShapeBuilder::addChain(const std::vector<Vec2>& points, bool loop) {
  std::vector<b2Vec2> pts;
  pts.reserve(points.size());
  const float minGap = 2 * b2_linearSlop;
  for (Vec2 p : points) {
    Vec2 m = map(p);
    if (!isFinite(m)) continue;
    b2Vec2 v{m.x, m.y};
    if (!pts.empty() && b2DistanceSquared(pts.back(), v) < minGap * minGap) continue;
    pts.push_back(v);
  }
  if (loop) {
    while (pts.size() > 1 && b2DistanceSquared(pts.back(), pts.front()) < minGap * minGap) pts.pop_back();
    if (pts.size() < 3) return;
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

void ShapeBuilder::addOneSidedChain(const std::vector<b2Vec2>& pts, bool loop) {
  b2ChainShape shape;
  const int32 n = static_cast<int32>(pts.size());
  if (loop) {
    shape.CreateLoop(pts.data(), n);
    collider_.solidLoops_ = true;
  } else {
    b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
    b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
    shape.CreateChain(pts.data(), n, prev, next);
  }
  create(shape);
}

}  // namespace engine
