// Queries of PhysicsWorld: overlaps, casts and rays, in world units.
#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

namespace {

// Distance within which a point counts as on a shape (its skin included).
constexpr float kOnShape = b2_polygonRadius;
constexpr float kMaxCast = 1e5f;  // world units; longer rays are clipped

bool bySerial(const Collider* a, const Collider* b) { return a->serial() < b->serial(); }

bool hitOrder(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->serial() < b.collider->serial();
}

// One shape (child) placed in the world, for overlap tests.
struct Probe {
  const b2Shape* shape;
  int32 child;
  b2Transform xf;
};

// Winding number of q around a closed chain (Box2D loop: last vertex repeats the first).
int winding(const b2ChainShape& chain, const b2Transform& xf, b2Vec2 q) {
  b2Vec2 p = b2MulT(xf, q);
  int w = 0;
  for (int32 i = 0; i + 1 < chain.m_count; ++i) {
    b2Vec2 a = chain.m_vertices[i], b = chain.m_vertices[i + 1];
    float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0) ++w;
    } else if (b.y <= p.y && side < 0) {
      --w;
    }
  }
  return w;
}

// Inside the solid region of a collider's loops (counter-clockwise outer, clockwise holes).
bool insideLoops(const Collider& c, b2Vec2 q) {
  int w = 0;
  bool any = false;
  for (b2Fixture* f : c.fixtures()) {
    if (f->GetType() != b2Shape::e_chain) continue;
    auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
    if (chain->m_count < 4 || !(chain->m_vertices[0] == chain->m_vertices[chain->m_count - 1])) continue;
    any = true;
    w += winding(*chain, f->GetBody()->GetTransform(), q);
  }
  return any && w != 0;
}

// The point is inside or on (within kOnShape of) one child of a fixture.
bool pointOnFixture(const b2Fixture* f, int32 child, b2Vec2 q) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  b2Vec2 p = b2MulT(xf, q);
  switch (f->GetType()) {
    case b2Shape::e_circle: {
      auto* s = static_cast<const b2CircleShape*>(f->GetShape());
      return b2Distance(p, s->m_p) <= s->m_radius + kOnShape;
    }
    case b2Shape::e_polygon: {
      auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int32 i = 0; i < s->m_count; ++i)
        if (b2Dot(s->m_normals[i], p - s->m_vertices[i]) > kOnShape) return false;
      return true;
    }
    case b2Shape::e_edge:
    case b2Shape::e_chain: {
      b2EdgeShape e;
      if (f->GetType() == b2Shape::e_chain)
        static_cast<const b2ChainShape*>(f->GetShape())->GetChildEdge(&e, child);
      else
        e = *static_cast<const b2EdgeShape*>(f->GetShape());
      b2Vec2 d = e.m_vertex2 - e.m_vertex1;
      float len2 = d.LengthSquared();
      float t = len2 > 0 ? b2Clamp(b2Dot(p - e.m_vertex1, d) / len2, 0.0f, 1.0f) : 0.0f;
      return b2Distance(p, e.m_vertex1 + t * d) <= kOnShape;
    }
    default: return false;
  }
}

}  // namespace

bool PhysicsWorld::Impl::passes(const Collider* c, int32_t mask, bool includeTriggers) const {
  if (!c || !c->isActiveAndEnabled() || !c->hasShape()) return false;
  if (!includeTriggers && c->isTrigger()) return false;
  int layer = c->node()->layer();
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

bool PhysicsWorld::Impl::testOverlap(const b2Shape& shape, const b2Transform& xf, const b2AABB& box, const Collider& c) {
  for (b2Fixture* f : c.fixtures()) {
    const b2Shape* s = f->GetShape();
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int32 k = 0; k < s->GetChildCount(); ++k) {
      b2AABB fb;
      s->ComputeAABB(&fb, fx, k);
      if (b2TestOverlap(box, fb) && b2TestOverlap(&shape, 0, s, k, xf, fx)) return true;
    }
  }
  return c.hasSolidLoops() && insideLoops(c, xf.p);
}

void PhysicsWorld::Impl::overlapShape(const b2Shape& shape, const b2Transform& xf, int32_t mask, bool includeTriggers,
                                      const Collider* exclude, std::vector<Collider*>& out) {
  out.clear();
  const uint32_t stamp = ++queryStamp;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  auto query = makeQuery([&](b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!c || c->queryStamp_ == stamp) return true;
    c->queryStamp_ = stamp;
    if (c != exclude && passes(c, mask, includeTriggers) && testOverlap(shape, xf, box, *c)) out.push_back(c);
    return true;
  });
  world.QueryAABB(&query, box);
  // Solid ground loops contain the shape without touching an edge.
  for (Collider* c : colliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && c != exclude && passes(c, mask, includeTriggers) && insideLoops(*c, xf.p))
      out.push_back(c);
  std::sort(out.begin(), out.end(), bySerial);
}

// ---- overlaps ----

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, int32_t mask, bool includeTriggers,
                                    std::vector<Collider*>& out) {
  syncTransforms();
  b2CircleShape circle;
  circle.m_radius = lengthToB2(std::max(radius, 0.0f));
  b2Transform xf(toB2(center), b2Rot(0));
  impl_->overlapShape(circle, xf, mask, includeTriggers, nullptr, out);
}

const std::vector<Collider*>& PhysicsWorld::overlapCircleAll(Vec2 center, float radius, int32_t mask,
                                                             bool includeTriggers) {
  overlapCircleAll(center, radius, mask, includeTriggers, impl_->overlapResult);
  return impl_->overlapResult;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, int32_t mask, bool includeTriggers) {
  const auto& all = overlapCircleAll(center, radius, mask, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::overlapBoxAll(Vec2 a, Vec2 b, int32_t mask, bool includeTriggers, std::vector<Collider*>& out) {
  syncTransforms();
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  Vec2 half = (hi - lo) * 0.5f;
  b2PolygonShape box;
  box.SetAsBox(std::max(lengthToB2(half.x), 1e-5f), std::max(lengthToB2(half.y), 1e-5f));
  box.m_radius = 0;
  b2Transform xf(toB2((lo + hi) * 0.5f), b2Rot(0));
  impl_->overlapShape(box, xf, mask, includeTriggers, nullptr, out);
}

const std::vector<Collider*>& PhysicsWorld::overlapBoxAll(Vec2 a, Vec2 b, int32_t mask, bool includeTriggers) {
  overlapBoxAll(a, b, mask, includeTriggers, impl_->overlapResult);
  return impl_->overlapResult;
}

const std::vector<Collider*>& PhysicsWorld::overlapPointAll(Vec2 point, int32_t mask, bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  auto& out = m.overlapResult;
  out.clear();
  const uint32_t stamp = ++m.queryStamp;
  b2Vec2 q = toB2(point);
  b2AABB box;
  box.lowerBound = q - b2Vec2(kOnShape, kOnShape);
  box.upperBound = q + b2Vec2(kOnShape, kOnShape);
  auto query = makeQuery([&](b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!c || c->queryStamp_ == stamp) return true;
    c->queryStamp_ = stamp;
    if (!m.passes(c, mask, includeTriggers)) return true;
    for (b2Fixture* g : c->fixtures())
      if (g->TestPoint(q)) {
        out.push_back(c);
        break;
      }
    return true;
  });
  m.world.QueryAABB(&query, box);
  for (Collider* c : m.colliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && m.passes(c, mask, includeTriggers) && insideLoops(*c, q)) out.push_back(c);
  std::sort(out.begin(), out.end(), bySerial);
  return out;
}

const std::vector<Collider*>& PhysicsWorld::overlapColliderAll(const Collider& collider, int32_t mask,
                                                               bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  auto& out = m.overlapResult;
  out.clear();
  const uint32_t stamp = ++m.queryStamp;
  const_cast<Collider&>(collider).queryStamp_ = stamp;
  for (b2Fixture* f : collider.fixtures()) {
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < s->GetChildCount(); ++child) {
      b2AABB box;
      s->ComputeAABB(&box, xf, child);
      auto query = makeQuery([&](b2Fixture* g) {
        Collider* c = colliderOf(g);
        if (!c || c->queryStamp_ == stamp || !m.passes(c, mask, includeTriggers)) return true;
        for (b2Fixture* h : c->fixtures())
          if (Impl::fixturesOverlap(f, h)) {
            c->queryStamp_ = stamp;
            out.push_back(c);
            break;
          }
        return true;
      });
      m.world.QueryAABB(&query, box);
    }
  }
  if (b2Body* body = collider.box2dBody()) {
    b2Vec2 centre = body->GetWorldCenter();
    for (Collider* c : m.colliders)
      if (c->hasSolidLoops() && c->queryStamp_ != stamp && m.passes(c, mask, includeTriggers) && insideLoops(*c, centre)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), bySerial);
  return out;
}

// ---- casts ----

const std::vector<RaycastHit>& PhysicsWorld::boxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                                        float distance, int32_t mask, bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  auto& out = m.hitResult;
  out.clear();
  Vec2 dir = direction.normalized();
  if (!(distance > 0) || dir == Vec2{}) distance = 0;
  distance = std::min(distance, kMaxCast);
  b2PolygonShape box;
  box.SetAsBox(std::max(lengthToB2(std::fabs(size.x) * 0.5f), 1e-5f), std::max(lengthToB2(std::fabs(size.y) * 0.5f), 1e-5f));
  box.m_radius = 0;
  const b2Transform xf(toB2(center), b2Rot(radians(angle)));
  const b2Vec2 delta = toB2(dir * distance);
  b2AABB a0, a1;
  box.ComputeAABB(&a0, xf, 0);
  box.ComputeAABB(&a1, b2Transform(xf.p + delta, xf.q), 0);
  b2AABB swept;
  swept.Combine(a0, a1);
  b2DistanceProxy proxy;
  proxy.Set(&box, 0);
  const uint32_t stamp = ++m.queryStamp;
  auto query = makeQuery([&](b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!c || c->queryStamp_ == stamp) return true;
    c->queryStamp_ = stamp;
    if (!m.passes(c, mask, includeTriggers)) return true;
    RaycastHit best;
    best.distance = kMaxFloat;
    for (b2Fixture* g : c->fixtures()) {
      const b2Shape* s = g->GetShape();
      const b2Transform& gx = g->GetBody()->GetTransform();
      for (int32 k = 0; k < s->GetChildCount(); ++k) {
        if (b2TestOverlap(&box, 0, s, k, xf, gx)) {
          best.distance = 0;
          best.point = center;
          best.normal = -dir;
        } else if (distance > 0) {
          b2ShapeCastInput in;
          in.proxyA.Set(s, k);
          in.proxyB = proxy;
          in.transformA = gx;
          in.transformB = xf;
          in.translationB = delta;
          b2ShapeCastOutput o;
          if (b2ShapeCast(&o, &in) && o.lambda * distance < best.distance) {
            best.distance = o.lambda * distance;
            best.point = fromB2(o.point);
            best.normal = {o.normal.x, o.normal.y};
          }
        }
      }
    }
    if (best.distance == kMaxFloat) return true;
    best.collider = c;
    best.body = c->attachedBody();
    best.node = c->node();
    best.fraction = distance > 0 ? best.distance / distance : 0;
    out.push_back(best);
    return true;
  });
  m.world.QueryAABB(&query, swept);
  std::sort(out.begin(), out.end(), hitOrder);
  return out;
}

namespace {

template <class F>
struct RayFn : b2RayCastCallback {
  F fn;
  explicit RayFn(F f) : fn(std::move(f)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};
template <class F>
RayFn<F> makeRay(F f) {
  return RayFn<F>(std::move(f));
}

}  // namespace

// Colliders containing the origin: hits at distance 0, lowest serial first.
void PhysicsWorld::Impl::insideHits(Vec2 origin, Vec2 dir, int32_t mask, bool includeTriggers,
                                    std::vector<RaycastHit>& out) {
  Impl& m = *this;
  out.clear();
  const uint32_t stamp = ++m.queryStamp;
  const b2Vec2 q = toB2(origin);
  b2AABB box;
  box.lowerBound = q - b2Vec2(kOnShape, kOnShape);
  box.upperBound = q + b2Vec2(kOnShape, kOnShape);
  auto add = [&](Collider* c) {
    RaycastHit h;
    h.collider = c;
    h.body = c->attachedBody();
    h.node = c->node();
    h.point = origin;
    h.normal = -dir;
    out.push_back(h);
  };
  auto query = makeQuery([&](b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!c || c->queryStamp_ == stamp) return true;
    c->queryStamp_ = stamp;
    if (!m.passes(c, mask, includeTriggers)) return true;
    for (b2Fixture* g : c->fixtures())
      for (int32 k = 0; k < g->GetShape()->GetChildCount(); ++k)
        if (pointOnFixture(g, k, q)) {
          add(c);
          return true;
        }
    return true;
  });
  m.world.QueryAABB(&query, box);
  for (Collider* c : m.colliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && m.passes(c, mask, includeTriggers) && insideLoops(*c, q)) add(c);
  std::sort(out.begin(), out.end(), hitOrder);
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int32_t mask, bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  Vec2 dir = direction.normalized();
  if (!isFinite(origin) || dir == Vec2{} || !(distance >= 0)) return {};
  distance = std::min(distance, kMaxCast);
  m.insideHits(origin, dir, mask, includeTriggers, m.hitScratch);
  if (!m.hitScratch.empty()) return m.hitScratch.front();
  if (distance <= 0) return {};
  RaycastHit best;
  const b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * distance);
  auto ray = makeRay([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
    Collider* c = colliderOf(f);
    if (!m.passes(c, mask, includeTriggers)) return -1.0f;  // ignore, go on
    if (best.collider && fraction == best.fraction && c->serial() > best.collider->serial()) return fraction;
    best.collider = c;
    best.fraction = fraction;
    best.point = fromB2(p);
    best.normal = {n.x, n.y};
    return fraction;  // clip to the closest so far
  });
  m.world.RayCast(&ray, p1, p2);
  if (best.collider) {
    best.body = best.collider->attachedBody();
    best.node = best.collider->node();
    best.distance = best.fraction * distance;
  }
  return best;
}

const std::vector<RaycastHit>& PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, int32_t mask,
                                                        bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  auto& out = m.hitResult;
  out.clear();
  Vec2 dir = direction.normalized();
  if (!isFinite(origin) || dir == Vec2{} || !(distance >= 0)) return out;
  distance = std::min(distance, kMaxCast);
  m.insideHits(origin, dir, mask, includeTriggers, out);
  if (distance > 0) {
    const uint32_t stamp = ++m.queryStamp;
    for (const RaycastHit& h : out) h.collider->queryStamp_ = stamp;  // already hit at 0
    const size_t firstRayHit = out.size();
    auto ray = makeRay([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
      Collider* c = colliderOf(f);
      if (!c || c->queryStamp_ == stamp || !m.passes(c, mask, includeTriggers)) return 1.0f;
      for (size_t i = firstRayHit; i < out.size(); ++i)
        if (out[i].collider == c) {
          if (fraction < out[i].fraction) {
            out[i].fraction = fraction;
            out[i].point = fromB2(p);
            out[i].normal = {n.x, n.y};
          }
          return 1.0f;
        }
      RaycastHit h;
      h.collider = c;
      h.body = c->attachedBody();
      h.node = c->node();
      h.fraction = fraction;
      h.point = fromB2(p);
      h.normal = {n.x, n.y};
      out.push_back(h);
      return 1.0f;  // keep going: all hits
    });
    m.world.RayCast(&ray, toB2(origin), toB2(origin + dir * distance));
    for (size_t i = firstRayHit; i < out.size(); ++i) out[i].distance = out[i].fraction * distance;
  }
  std::sort(out.begin(), out.end(), hitOrder);
  return out;
}

void PhysicsWorld::wakeBodiesIn(Vec2 a, Vec2 b) {
  syncTransforms();
  b2AABB box;
  box.lowerBound = toB2({std::min(a.x, b.x), std::min(a.y, b.y)});
  box.upperBound = toB2({std::max(a.x, b.x), std::max(a.y, b.y)});
  auto query = makeQuery([](b2Fixture* f) {
    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
    return true;
  });
  impl_->world.QueryAABB(&query, box);
}

}  // namespace engine
