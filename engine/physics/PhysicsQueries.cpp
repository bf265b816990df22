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

// Distance within which a point counts as on a shape, Box2D units.
constexpr float kOnShape = 0.01f;
constexpr float kMaxCast = 1e5f;  // world units; longer rays are clipped

bool bySerial(const Collider* a, const Collider* b) { return a->serial() < b->serial(); }

// Nearest first. The serial settles equal distances, so the result does not depend on the order in
// which Box2D visits shapes.
bool hitOrder(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->serial() < b.collider->serial();
}

b2AABB proxyBox(const b2ShapeProxy& p) {
  b2AABB box{{kMaxFloat, kMaxFloat}, {-kMaxFloat, -kMaxFloat}};
  for (int i = 0; i < p.count; ++i) {
    box.lowerBound = b2Min(box.lowerBound, b2Sub(p.points[i], {p.radius, p.radius}));
    box.upperBound = b2Max(box.upperBound, b2Add(p.points[i], {p.radius, p.radius}));
  }
  return box;
}

// The mean of the points: the centre of a circle or box. A proxy with no points gives the origin
// and avoids dividing by zero.
b2Vec2 proxyCentre(const b2ShapeProxy& p) {
  b2Vec2 c{0, 0};
  for (int i = 0; i < p.count; ++i) c = b2Add(c, p.points[i]);
  return p.count ? b2MulSV(1.0f / p.count, c) : c;
}

// Inside the solid region of a collider's loops (counter-clockwise outer, clockwise
// holes): the winding number of q over every loop segment.
bool insideLoops(const Collider& c, b2Vec2 q) {
  if (!c.hasSolidLoops()) return false;
  int w = 0;
  bool any = false;
  for (b2ShapeId s : c.shapes()) {
    if (!b2Shape_IsValid(s) || b2Shape_GetType(s) != b2_chainSegmentShape) continue;
    if (B2_IS_NULL(b2Shape_GetParentChain(s))) continue;
    any = true;
    b2Transform xf = b2Body_GetTransform(b2Shape_GetBody(s));
    // Chain segments are stored in body space, so the point is moved there instead of moving each
    // segment out.
    b2Vec2 p = b2InvTransformPoint(xf, q);
    b2Segment g = b2Shape_GetChainSegment(s).segment;
    b2Vec2 a = g.point1, b = g.point2;
    // Positive when p lies left of the edge from a to b. Upward edges with p on the left add one,
    // downward edges with p on the right subtract one, and the half-open test on y counts a shared
    // vertex once. For p (1, 1) in the counter-clockwise square (0, 0) to (4, 4), only the right
    // edge counts (side 12), so w is 1. Within a clockwise hole the two loops cancel to 0.
    float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0) ++w;
    } else if (b.y <= p.y && side < 0) {
      --w;
    }
  }
  return any && w != 0;
}

// The point is inside or on (within kOnShape of) the shape.
bool pointOnShape(b2ShapeId s, b2Vec2 q) {
  // The point becomes a small disc, so that edges, which have no area to be inside of, can be hit
  // too.
  b2ShapeProxy point = b2MakeProxy(&q, 1, kOnShape);
  return proxiesOverlap(point, worldProxy(s));
}

// Fills in who was hit; the point, normal and distance are up to the caller.
RaycastHit hitOf(Collider* c) {
  RaycastHit h;
  h.collider = c;
  h.body = c->attachedBody();
  h.node = c->node();
  return h;
}

}  // namespace

// The filter shared by the queries; it accepts null, so raycast can hand over colliderOf's result
// unchecked. Layer 3 passes mask 8, as 8 >> 3 is 1. Layers outside 0 to 31 never pass, which also
// keeps the shift defined.
bool PhysicsWorld::Impl::passes(const Collider* c, int32_t mask, bool includeTriggers) const {
  if (!c || !c->isActiveAndEnabled() || !c->hasShape()) return false;
  if (!includeTriggers && c->isTrigger()) return false;
  int layer = c->node()->layer();
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

void PhysicsWorld::Impl::overlapProxy(const b2ShapeProxy& proxy, int32_t mask, bool includeTriggers,
                                      const Collider* exclude, std::vector<Collider*>& out) {
  out.clear();
  // Each query takes a fresh number and writes it on the colliders it has dealt with. A collider
  // with several shapes is thus listed once, and no marks need clearing afterwards.
  const uint32_t stamp = ++queryStamp;
  queryBox(proxyBox(proxy), [&](b2ShapeId s) {
    Collider* c = colliderOf(s);
    if (!c || c->queryStamp_ == stamp || c == exclude || !passes(c, mask, includeTriggers)) return true;
    // The box query only finds candidates; this is the exact test. The stamp is set on success
    // only, so if one shape misses, the collider's other shapes still get their turn.
    if (proxiesOverlap(proxy, worldProxy(s))) {
      c->queryStamp_ = stamp;
      out.push_back(c);
    }
    return true;
  });
  // Solid ground loops contain the shape without touching an edge.
  const b2Vec2 centre = proxyCentre(proxy);
  for (Collider* c : solidLoopColliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && c != exclude && passes(c, mask, includeTriggers) &&
        insideLoops(*c, centre))
      out.push_back(c);
  // Sorted by serial, so the order is repeatable and front() has a fixed meaning.
  std::sort(out.begin(), out.end(), bySerial);
}

// ---- overlaps ----

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, int32_t mask, bool includeTriggers,
                                    std::vector<Collider*>& out) {
  syncTransforms();
  b2Vec2 c = toB2(center);
  // A negative radius is treated as 0, which makes this a test of a single point.
  impl_->overlapProxy(b2MakeProxy(&c, 1, lengthToB2(std::max(radius, 0.0f))), mask, includeTriggers, nullptr, out);
}

// The returned list is a buffer shared by the overlap queries that return a reference. The next
// such call overwrites it, so copy it to keep it.
const std::vector<Collider*>& PhysicsWorld::overlapCircleAll(Vec2 center, float radius, int32_t mask,
                                                             bool includeTriggers) {
  overlapCircleAll(center, radius, mask, includeTriggers, impl_->overlapResult);
  return impl_->overlapResult;
}

// Gives the match with the lowest serial, not the nearest one, and overwrites the shared result
// list as well.
Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, int32_t mask, bool includeTriggers) {
  const auto& all = overlapCircleAll(center, radius, mask, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::overlapBoxAll(Vec2 a, Vec2 b, int32_t mask, bool includeTriggers, std::vector<Collider*>& out) {
  syncTransforms();
  // The corners may come in any order: (5, 1) and (2, 4) give lo (2, 1) and hi (5, 4).
  b2Vec2 lo = toB2({std::min(a.x, b.x), std::min(a.y, b.y)}), hi = toB2({std::max(a.x, b.x), std::max(a.y, b.y)});
  b2Vec2 pts[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  impl_->overlapProxy(b2MakeProxy(pts, 4, 0), mask, includeTriggers, nullptr, out);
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
  const b2Vec2 q = toB2(point);
  const b2AABB box{b2Sub(q, {kOnShape, kOnShape}), b2Add(q, {kOnShape, kOnShape})};
  m.queryBox(box, [&](b2ShapeId s) {
    Collider* c = colliderOf(s);
    if (!c || c->queryStamp_ == stamp || !m.passes(c, mask, includeTriggers)) return true;
    // The box is padded by kOnShape but this test is not, so a point just outside a shape is not
    // reported. insideHits does allow that margin.
    if (b2Shape_TestPoint(s, q)) {
      c->queryStamp_ = stamp;
      out.push_back(c);
    }
    return true;
  });
  for (Collider* c : m.solidLoopColliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && m.passes(c, mask, includeTriggers) && insideLoops(*c, q))
      out.push_back(c);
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
  // Stamping the collider itself first keeps it out of its own result, in both the shape search
  // and the loop search. The cast changes only this bookkeeping mark.
  const_cast<Collider&>(collider).queryStamp_ = stamp;
  for (b2ShapeId f : collider.shapes()) {
    if (!b2Shape_IsValid(f)) continue;
    b2ShapeProxy pf = worldProxy(f);
    m.queryBox(b2Shape_GetAABB(f), [&](b2ShapeId g) {
      Collider* c = colliderOf(g);
      if (!c || c->queryStamp_ == stamp || !m.passes(c, mask, includeTriggers)) return true;
      if (proxiesOverlap(pf, worldProxy(g))) {
        c->queryStamp_ = stamp;
        out.push_back(c);
      }
      return true;
    });
  }
  b2BodyId body = collider.box2dBody();
  if (b2Body_IsValid(body)) {
    // One sample point stands for the whole collider in the loop test: the centre of mass of its
    // body.
    b2Vec2 centre = b2Body_GetWorldCenter(body);
    for (Collider* c : m.solidLoopColliders)
      if (c->hasSolidLoops() && c->queryStamp_ != stamp && m.passes(c, mask, includeTriggers) &&
          insideLoops(*c, centre))
        out.push_back(c);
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
  // Written as a negated test so that NaN also becomes 0. With no distance or no direction the
  // cast turns into an overlap test at the start position.
  if (!(distance > 0) || dir == Vec2{}) distance = 0;
  distance = std::min(distance, kMaxCast);
  // Negative sizes count as positive, and the floor keeps a zero-sized box from collapsing its
  // four corners into one point.
  const float hx = std::max(lengthToB2(std::fabs(size.x) * 0.5f), 1e-5f);
  const float hy = std::max(lengthToB2(std::fabs(size.y) * 0.5f), 1e-5f);
  const b2Transform xf{toB2(center), b2MakeRot(radians(angle))};
  b2Vec2 pts[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (b2Vec2& p : pts) p = b2TransformPoint(xf, p);
  const b2ShapeProxy box = b2MakeProxy(pts, 4, 0);
  const b2Vec2 delta = toB2(dir * distance);
  // Stretches the box only towards the travel: an x range of 0 to 2 moved by 5 becomes 0 to 7, and
  // moved by -5 becomes -5 to 2.
  b2AABB swept = proxyBox(box);
  swept.lowerBound = b2Min(swept.lowerBound, b2Add(swept.lowerBound, delta));
  swept.upperBound = b2Max(swept.upperBound, b2Add(swept.upperBound, delta));
  const uint32_t stamp = ++m.queryStamp;
  std::vector<Collider*> seen;
  m.queryBox(swept, [&](b2ShapeId f) {
    Collider* c = colliderOf(f);
    if (!c || c->queryStamp_ == stamp) return true;
    // Stamped before any test, unlike in the overlap queries, because the first shape found
    // handles the whole collider in the loop below.
    c->queryStamp_ = stamp;
    if (!m.passes(c, mask, includeTriggers)) return true;
    RaycastHit best = hitOf(c);
    best.distance = kMaxFloat;
    for (b2ShapeId g : c->shapes()) {
      if (!b2Shape_IsValid(g)) continue;
      b2ShapeProxy pg = worldProxy(g);
      // Touching at the start counts as distance 0, with the normal facing back along the travel.
      // No later cast can replace it, since that needs a smaller distance.
      if (proxiesOverlap(box, pg)) {
        best.distance = 0;
        best.point = center;
        best.normal = -dir;
      } else if (distance > 0) {
        b2CastOutput o = castProxy(pg, box, delta);
        // The fraction is a share of the travel: 0.25 of a distance of 8 is a hit at 2. The
        // nearest shape wins.
        if (o.hit && o.fraction * distance < best.distance) {
          best.distance = o.fraction * distance;
          best.point = fromB2(o.point);
          best.normal = {o.normal.x, o.normal.y};
        }
      }
    }
    // Still at the starting value, so none of the collider's shapes was hit.
    if (best.distance == kMaxFloat) return true;
    // Relative to the clipped distance, not to the one the caller passed in.
    best.fraction = distance > 0 ? best.distance / distance : 0;
    out.push_back(best);
    return true;
  });
  std::sort(out.begin(), out.end(), hitOrder);
  return out;
}

// Colliders containing the origin: hits at distance 0, lowest serial first.
void PhysicsWorld::Impl::insideHits(Vec2 origin, Vec2 dir, int32_t mask, bool includeTriggers,
                                    std::vector<RaycastHit>& out) {
  out.clear();
  const uint32_t stamp = ++queryStamp;
  const b2Vec2 q = toB2(origin);
  const b2AABB box{b2Sub(q, {kOnShape, kOnShape}), b2Add(q, {kOnShape, kOnShape})};
  auto add = [&](Collider* c) {
    RaycastHit h = hitOf(c);
    h.point = origin;
    // A ray that starts inside crosses no surface on entry, so the normal simply faces back along
    // the ray.
    h.normal = -dir;
    out.push_back(h);
  };
  queryBox(box, [&](b2ShapeId s) {
    Collider* c = colliderOf(s);
    if (!c || c->queryStamp_ == stamp || !passes(c, mask, includeTriggers)) return true;
    if (pointOnShape(s, q)) {
      c->queryStamp_ = stamp;
      add(c);
    }
    return true;
  });
  for (Collider* c : solidLoopColliders)
    if (c->hasSolidLoops() && c->queryStamp_ != stamp && passes(c, mask, includeTriggers) && insideLoops(*c, q))
      add(c);
  std::sort(out.begin(), out.end(), hitOrder);
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int32_t mask, bool includeTriggers) {
  syncTransforms();
  Impl& m = *impl_;
  Vec2 dir = direction.normalized();
  // Rejects negative and NaN distances but lets 0 through, which then reports only colliders
  // containing the origin.
  if (!isFinite(origin) || dir == Vec2{} || !(distance >= 0)) return {};
  distance = std::min(distance, kMaxCast);
  m.insideHits(origin, dir, mask, includeTriggers, m.hitScratch);
  // A collider around the origin beats anything along the ray, so no cast is needed. The front
  // entry has the lowest serial.
  if (!m.hitScratch.empty()) return m.hitScratch.front();
  if (distance <= 0) return {};
  RaycastHit best;
  auto fn = [&](b2ShapeId s, b2Vec2 p, b2Vec2 n, float fraction) -> float {
    Collider* c = colliderOf(s);
    if (!m.passes(c, mask, includeTriggers)) return -1.0f;  // ignore, go on
    // Two colliders hit at the same fraction: the lower serial stays, whichever Box2D reports
    // first.
    if (best.collider && fraction == best.fraction && c->serial() > best.collider->serial()) return fraction;
    best.collider = c;
    best.fraction = fraction;
    best.point = fromB2(p);
    best.normal = {n.x, n.y};
    // Returning the fraction shortens the ray, so Box2D stops offering shapes that lie farther
    // away.
    return fraction;  // clip to the closest so far
  };
  // Box2D takes a plain function and a context pointer, so this captureless lambda forwards to fn
  // through ctx. The cast finishes before fn goes out of scope.
  auto cb = [](b2ShapeId s, b2Pos p, b2Vec2 n, float fraction, void* ctx) -> float {
    return (*static_cast<decltype(fn)*>(ctx))(s, p, n, fraction);
  };
  // If either end is outside the world range no cast is made and the result has no collider.
  if (inWorld(toB2(origin)) && inWorld(toB2(origin + dir * distance)))
    b2World_CastRay(m.world, toB2(origin), toB2(dir * distance), queryAll(), cb, &fn);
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
    // A new stamp is needed because insideHits leaves colliders found through solid loops
    // unstamped; the next line marks all of them.
    const uint32_t stamp = ++m.queryStamp;
    for (const RaycastHit& h : out) h.collider->queryStamp_ = stamp;  // already hit at 0
    const size_t firstRayHit = out.size();
    auto fn = [&](b2ShapeId s, b2Vec2 p, b2Vec2 n, float fraction) -> float {
      Collider* c = colliderOf(s);
      if (!c || c->queryStamp_ == stamp || !m.passes(c, mask, includeTriggers)) return 1.0f;
      // Keeps one entry per collider, with its nearest fraction, since Box2D may report its shapes
      // in any order. The search starts after the inside hits, which are already stamped out.
      for (size_t i = firstRayHit; i < out.size(); ++i)
        if (out[i].collider == c) {
          if (fraction < out[i].fraction) {
            out[i].fraction = fraction;
            out[i].point = fromB2(p);
            out[i].normal = {n.x, n.y};
          }
          return 1.0f;
        }
      RaycastHit h = hitOf(c);
      h.fraction = fraction;
      h.point = fromB2(p);
      h.normal = {n.x, n.y};
      out.push_back(h);
      return 1.0f;  // keep going: all hits
    };
    auto cb = [](b2ShapeId s, b2Pos p, b2Vec2 n, float fraction, void* ctx) -> float {
      return (*static_cast<decltype(fn)*>(ctx))(s, p, n, fraction);
    };
    if (inWorld(toB2(origin)) && inWorld(toB2(origin + dir * distance)))
      b2World_CastRay(m.world, toB2(origin), toB2(dir * distance), queryAll(), cb, &fn);
    // Merging compares fractions only, so distances are filled in once the cast is over. This must
    // come before the sort, which reads them.
    for (size_t i = firstRayHit; i < out.size(); ++i) out[i].distance = out[i].fraction * distance;
  }
  std::sort(out.begin(), out.end(), hitOrder);
  return out;
}

void PhysicsWorld::wakeBodiesIn(Vec2 a, Vec2 b) {
  syncTransforms();
  const b2AABB box{toB2({std::min(a.x, b.x), std::min(a.y, b.y)}), toB2({std::max(a.x, b.x), std::max(a.y, b.y)})};
  impl_->queryBox(box, [](b2ShapeId s) {
    b2BodyId body = b2Shape_GetBody(s);
    // Goes by the box query alone, with no exact shape test. Static, kinematic and disabled bodies
    // are left as they are.
    if (b2Body_GetType(body) == b2_dynamicBody && b2Body_IsEnabled(body)) b2Body_SetAwake(body, true);
    return true;
  });
}

}  // namespace engine
