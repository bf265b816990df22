/*
 * Runs one fixed step of the 2D world over Box2D and turns what happened into buffered events for
 * game components. Two custom passes add what Box2D does not report here: overlaps between
 * non-dynamic bodies, and the paths of fast movers. Box2D contacts and sensor overlaps are counted
 * per collider pair in the colliders' own touch lists, while the two passes keep separate pair
 * lists in Impl. All sources append to the one events queue, which dispatch() drains once node
 * poses are written back. Joints that broke stay alive until their handlers have run.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {


using namespace b2conv;

namespace {
// Set by the constructor and cleared by the destructor only if it still points at the world being
// destroyed.
PhysicsWorld* gWorld = nullptr;
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
}  // namespace

// ---- Impl: filters, shape geometry, bookkeeping ----

b2Filter filterFor(int layer, bool fastMover) {
  // Layer 3 gives category bit 8, and the mask gathers the bits of the layers it collides with. A
  // fast mover gets no layer bits, so Box2D creates no contacts for it (both sides must accept a
  // pair) and fastMoverSweeps finds its hits instead. kQueryBit is set in both cases, because a
  // Box2D query also tests its own category against the shape's mask.
  b2Filter f = b2DefaultFilter();
  // An out-of-range layer falls back to 0, since shifting by a negative or too large count is
  // undefined.
  if (layer < 0 || layer >= 32) layer = 0;
  f.categoryBits = 1ull << layer;
  uint64_t mask = kQueryBit;
  if (!fastMover)
    for (int k = 0; k < 32; ++k)
      if (Layers::collides(layer, k)) mask |= 1ull << k;
  f.maskBits = mask;
  return f;
}

// Copies a shape's outline as points plus a rounding radius, already transformed by its body's
// pose. Because proxies are in Box2D world space, the distance and cast helpers below can use
// identity transforms. A shape type without a case yields zero points, which proxiesOverlap treats
// as no overlap.
b2ShapeProxy worldProxy(b2ShapeId s) {
  b2Transform xf = b2Body_GetTransform(b2Shape_GetBody(s));
  b2Vec2 pts[B2_MAX_POLYGON_VERTICES];
  int n = 0;
  float radius = 0;
  switch (b2Shape_GetType(s)) {
    case b2_circleShape: {
      b2Circle c = b2Shape_GetCircle(s);
      pts[n++] = c.center;
      radius = c.radius;
      break;
    }
    case b2_polygonShape: {
      b2Polygon p = b2Shape_GetPolygon(s);
      for (int i = 0; i < p.count; ++i) pts[n++] = p.vertices[i];
      radius = p.radius;
      break;
    }
    case b2_segmentShape: {
      b2Segment g = b2Shape_GetSegment(s);
      pts[n++] = g.point1;
      pts[n++] = g.point2;
      break;
    }
    case b2_chainSegmentShape: {
      b2ChainSegment g = b2Shape_GetChainSegment(s);
      pts[n++] = g.segment.point1;
      pts[n++] = g.segment.point2;
      break;
    }
    case b2_capsuleShape: {
      b2Capsule c = b2Shape_GetCapsule(s);
      pts[n++] = c.center1;
      pts[n++] = c.center2;
      radius = c.radius;
      break;
    }
    default: break;
  }
  for (int i = 0; i < n; ++i) pts[i] = b2TransformPoint(xf, pts[i]);
  return b2MakeProxy(pts, n, radius);
}

// True when the outlines, radii included, touch or overlap. GJK returns a distance of 0 for
// overlap; the tolerance of about 1.2e-6 Box2D units absorbs rounding for shapes that just touch.
bool proxiesOverlap(const b2ShapeProxy& a, const b2ShapeProxy& b) {
  if (a.count == 0 || b.count == 0) return false;
  b2DistanceInput in;
  in.proxyA = a;
  in.proxyB = b;
  in.transform = b2Transform_identity;
  in.useRadii = true;
  b2SimplexCache cache{};
  b2DistanceOutput out = b2ShapeDistance(&in, &cache, nullptr, 0);
  return out.distance < 10.0f * FLT_EPSILON;
}

// Slides moving along delta against a resting target, without turning it. On a hit, fraction is
// the part of delta travelled: 0.25 of a 6.5 unit move means contact after 1.625 units.
b2CastOutput castProxy(const b2ShapeProxy& target, const b2ShapeProxy& moving, b2Vec2 delta) {
  b2ShapeCastPairInput in;
  in.proxyA = target;
  in.proxyB = moving;
  in.transform = b2Transform_identity;
  in.translationB = delta;
  in.maxFraction = 1;
  in.canEncroach = false;
  return b2ShapeCast(&in);
}

// Lengths and speeds are scaled to Box2D units here, while hertz and damping ratios are not: the
// push speed 6 becomes 3 and the speed cap 800 becomes 400. The static worldBody is the anchor of
// last resort for groundB2.
PhysicsWorld::Impl::Impl() {
  b2WorldDef def = b2DefaultWorldDef();
  def.gravity = toB2(kDefaultGravity);
  def.enableSleep = true;
  def.workerCount = 1;
  def.restitutionThreshold = lengthToB2(kRestitutionThreshold);
  world = b2CreateWorld(&def);
  b2World_SetContactTuning(world, kContactHertz, kContactDampingRatio, lengthToB2(kContactPushSpeed));
  b2World_SetMaximumLinearSpeed(world, lengthToB2(kMaxSimulatedSpeed));
  b2BodyDef bd = b2DefaultBodyDef();
  bd.type = b2_staticBody;
  worldBody = b2CreateBody(world, &bd);
}

PhysicsWorld::Impl::~Impl() {
  if (b2World_IsValid(world)) b2DestroyWorld(world);
}

// Gives joints without a connected body something to hold. The chosen ground body is created on
// demand; if there is none, or it cannot be created, the built-in static body is used, so callers
// need not handle null.
b2BodyId PhysicsWorld::Impl::groundB2() {
  if (Body* g = ground.get()) {
    b2BodyId b = g->ensureCreated();
    if (B2_IS_NON_NULL(b)) return b;
  }
  return worldBody;
}

// Wakes the enabled, non-static bodies that touch this one or share a joint with it, but not the
// body itself. Sleeping bodies are not simulated, so without this a neighbour could stay hanging
// after its support changed.
void PhysicsWorld::Impl::wakeAround(b2BodyId body) {
  if (!b2Body_IsValid(body)) return;
  b2ContactData contacts[64];
  int n = b2Body_GetContactData(body, contacts, 64);
  for (int i = 0; i < n; ++i) {
    for (b2ShapeId s : {contacts[i].shapeIdA, contacts[i].shapeIdB}) {
      if (!b2Shape_IsValid(s)) continue;
      b2BodyId o = b2Shape_GetBody(s);
      if (!same(o, body) && b2Body_GetType(o) != b2_staticBody && b2Body_IsEnabled(o)) b2Body_SetAwake(o, true);
    }
  }
  b2JointId joints[32];
  int k = b2Body_GetJoints(body, joints, 32);
  for (int i = 0; i < k; ++i) {
    for (b2BodyId o : {b2Joint_GetBodyA(joints[i]), b2Joint_GetBodyB(joints[i])})
      if (!same(o, body) && b2Body_GetType(o) != b2_staticBody && b2Body_IsEnabled(o)) b2Body_SetAwake(o, true);
  }
}

// Counts touching shape pairs per pair of colliders, so only the first one raises events. A crate
// of two pieces landing on a floor goes 1, 2 and raises one begin; lifting off goes 1, 0 and
// raises one end. Both colliders hold mirrored entries, which must be added, counted and dropped
// together. relAB is the velocity of a minus that of b.
void PhysicsWorld::Impl::touchBegan(Collider* a, Collider* b, bool trigger, Vec2 relAB) {
  if (a == b) return;
  Collider::Touch* ta = a->touchWith(b);
  if (ta) {
    ++ta->count;
    b->touchWith(a)->count = ta->count;
    return;
  }
  a->touching_.push_back({b, 1, trigger});
  b->touching_.push_back({a, 1, trigger});
  if (trigger)
    pushTriggerPair(a, b);
  else
    pairBegan(a, b, relAB);
}

void PhysicsWorld::Impl::touchEnded(Collider* a, Collider* b) {
  Collider::Touch* ta = a->touchWith(b);
  // A pair that was never recorded is ignored. This covers sensor pairs that readEvents filtered
  // out at their begin, and pairs forgetCollider has already closed.
  if (!ta) return;
  if (--ta->count > 0) {
    b->touchWith(a)->count = ta->count;
    return;
  }
  bool trigger = ta->trigger;
  a->dropTouch(b);
  b->dropTouch(a);
  // Triggers have no end event; their entry exists only so that further shape pieces do not begin
  // the pair again.
  if (!trigger) pairEnded(a, b);
}

void PhysicsWorld::Impl::pairBegan(Collider* a, Collider* b, Vec2 relAB) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::ContactBegin;
  e.receiver = a;
  e.other = b;
  e.relativeVelocity = relAB;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  e.relativeVelocity = -relAB;
  // dispatch relies on the second event directly following the first, so nothing may be queued
  // between the two pushes.
  e.secondOfPair = true;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::pairEnded(Collider* a, Collider* b) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::ContactEnd;
  e.receiver = a;
  e.other = b;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::pushTriggerPair(Collider* a, Collider* b) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::TriggerBegin;
  e.receiver = a;
  e.other = b;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  e.secondOfPair = true;
  events.push_back(std::move(e));
}

// Drops a collider from each list that holds raw pointers to it, which must happen before it goes
// away. Solid pairs still get their end events, keeping begin and end counts balanced; trigger
// pairs vanish silently.
void PhysicsWorld::Impl::forgetCollider(Collider* c) {
  if (!c->touching_.empty()) {
    std::vector<Collider::Touch> touches;
    // The list is taken out first, so the loop walks a private copy while the touch entries on the
    // other side are dropped.
    touches.swap(c->touching_);
    for (const Collider::Touch& t : touches) {
      t.other->dropTouch(c);
      if (!t.trigger) pairEnded(c, t.other);
    }
  }
  if (!kinematicPairs.empty()) {
    // Compacts in place and keeps the order, because kinematicPass merges this list as a sorted
    // sequence.
    auto keep = kinematicPairs.begin();
    for (auto& p : kinematicPairs) {
      if (p.a == c || p.b == c) {
        if (!p.trigger) pairEnded(p.a, p.b);
      } else {
        *keep++ = p;
      }
    }
    kinematicPairs.erase(keep, kinematicPairs.end());
  }
  if (!fastOverlaps.empty())
    fastOverlaps.erase(std::remove_if(fastOverlaps.begin(), fastOverlaps.end(),
                                      [c](const FastOverlap& o) { return o.mover == c || o.other == c; }),
                       fastOverlaps.end());
}

// ---- step phases ----

void PhysicsWorld::Impl::applyForcesAndMoves(PhysicsWorld& owner, float dt) {
  // These loops use an index and read the size again on each turn, so a list that grows during a
  // call does not invalidate them.
  for (size_t i = 0; i < forces.size(); ++i) forces[i]->apply();
  if (!effectors.empty()) owner.syncTransforms();  // effectors look for what overlaps them now
  for (size_t i = 0; i < effectors.size(); ++i) effectors[i]->apply();
  for (size_t i = 0; i < pendingMoves.size(); ++i)
    if (Body* b = pendingMoves[i].get()) b->applyMove(dt);
  pendingMoves.clear();
}

namespace {

bool isDynamic(b2ShapeId s) { return b2Body_GetType(b2Shape_GetBody(s)) == b2_dynamicBody; }
bool onFastMover(Collider* c) {
  Body* b = c->attachedBody();
  return b && b->fastMover();
}

}  // namespace

void PhysicsWorld::Impl::readEvents() {
  // Joints over their break force or torque (Box2D checks them every sub-step).
  b2JointEvents je = b2World_GetJointEvents(world);
  for (int i = 0; i < je.count; ++i) {
    auto* j = static_cast<Joint*>(je.jointEvents[i].userData);
    // Skips joints already queued and events whose id is no longer the joint's current one, for
    // instance after the joint was rebuilt. breakQueued_ keeps a joint from being announced twice.
    if (!j || j->breakQueued_ || !b2Joint_IsValid(je.jointEvents[i].jointId) ||
        !same(j->joint_, je.jointEvents[i].jointId))
      continue;
    j->breakQueued_ = true;
    broken.emplace_back(j);
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::JointBreak;
    e.joint = j;
    events.push_back(std::move(e));
  }

  b2ContactEvents ce = b2World_GetContactEvents(world);
  // Begins are handled before ends. When one piece of a collider lands in the same step as another
  // lifts, the count goes 1, 2, 1 and the pair stays in contact; the reverse order would raise a
  // false end and a new begin.
  for (int i = 0; i < ce.beginCount; ++i) {
    const b2ContactBeginTouchEvent& ev = ce.beginEvents[i];
    Collider* a = colliderOf(ev.shapeIdA);
    Collider* b = colliderOf(ev.shapeIdB);
    if (!a || !b) continue;
    // The approach speed along the normal, from the contact's pre-solve velocities.
    Vec2 rel;
    if (b2Contact_IsValid(ev.contactId)) {
      b2ContactData cd = b2Contact_GetData(ev.contactId);
      float vn = 0;
      // Takes the fastest approaching point; starting from 0 ignores separating ones. With points
      // at -3 and -1, vn is -3, so the relative velocity is 3 Box2D units/s along the normal, or 6
      // world units/s.
      for (int k = 0; k < cd.manifold.pointCount; ++k) vn = std::min(vn, cd.manifold.points[k].normalVelocity);
      // normalVelocity is (vB - vA) . n, negative when approaching: A - B is -vn along n.
      rel = fromB2(b2MulSV(-vn, cd.manifold.normal));
      // The normal points from the contact's shape A to its shape B, so it is flipped if the event
      // names them the other way round.
      if (!same(cd.shapeIdA, ev.shapeIdA)) rel = -rel;
    }
    touchBegan(a, b, false, rel);
  }
  for (int i = 0; i < ce.endCount; ++i) {
    Collider* a = colliderOf(ce.endEvents[i].shapeIdA);
    Collider* b = colliderOf(ce.endEvents[i].shapeIdB);
    if (a && b) touchEnded(a, b);
  }

  // Triggers: as before, only pairs with a dynamic body (the kinematic pass covers the
  // rest) and never a fast mover (its sweep reports its hits).
  b2SensorEvents se = b2World_GetSensorEvents(world);
  for (int i = 0; i < se.beginCount; ++i) {
    const b2SensorBeginTouchEvent& ev = se.beginEvents[i];
    Collider* a = colliderOf(ev.sensorShapeId);
    Collider* b = colliderOf(ev.visitorShapeId);
    if (!a || !b || onFastMover(a) || onFastMover(b)) continue;
    if (!isDynamic(ev.sensorShapeId) && !isDynamic(ev.visitorShapeId)) continue;
    if (!Layers::collides(a->node()->layer(), b->node()->layer())) continue;
    touchBegan(a, b, true, {});
  }
  for (int i = 0; i < se.endCount; ++i) {
    Collider* a = colliderOf(se.endEvents[i].sensorShapeId);
    Collider* b = colliderOf(se.endEvents[i].visitorShapeId);
    if (a && b) touchEnded(a, b);
  }

  // Bodies Box2D moved.
  ++moveStamp;
  moved.clear();
  b2BodyEvents be = b2World_GetBodyEvents(world);
  for (int i = 0; i < be.moveCount; ++i)
    if (auto* b = static_cast<Body*>(be.moveEvents[i].userData)) {
      // Comparing this stamp with moveStamp tells later phases whether Box2D moved the body in
      // this step, with no flags to reset.
      b->movedStamp_ = moveStamp;
      moved.push_back({b, be.moveEvents[i].transform});
    }
}

// Finds overlaps between bodies of which neither is dynamic, when at least one asks for full
// kinematic contacts. Box queries give candidates and proxiesOverlap confirms them. The sorted
// result is then compared with that of the previous pass to derive begins and ends. The callback
// returns true throughout to keep the query going.
void PhysicsWorld::Impl::kinematicPass() {
  kinematicScratch.clear();
  b2ShapeId shapes[16];
  for (Body* body : specialBodies) {
    if (!body->fullKinematicContacts_ || body->fastMover_ || !body->simulated()) continue;
    b2BodyId kb = body->body_;
    if (b2Body_GetType(kb) == b2_dynamicBody) continue;  // Box2D reports those pairs itself
    int n = b2Body_GetShapes(kb, shapes, 16);
    for (int si = 0; si < n; ++si) {
      b2ShapeId f = shapes[si];
      Collider* a = colliderOf(f);
      if (!a) continue;
      b2ShapeProxy pa = worldProxy(f);
      queryBox(b2Shape_GetAABB(f), [&](b2ShapeId g) {
        b2BodyId gb = b2Shape_GetBody(g);
        if (same(gb, kb) || b2Body_GetType(gb) == b2_dynamicBody || !b2Body_IsEnabled(gb)) return true;
        Collider* c = colliderOf(g);
        if (!c || c == a) return true;
        if (Body* other = bodyOf(gb); other && other->fastMover()) return true;
        if (!Layers::collides(a->node()->layer(), c->node()->layer())) return true;
        if (!proxiesOverlap(pa, worldProxy(g))) return true;
        // Ordering the two by serial gives a pair the same key whichever body finds it, so the
        // unique step below can remove repeats from both sides and from multiple shapes.
        bool first = a->serial() < c->serial();
        kinematicScratch.push_back({pairKey(a->serial(), c->serial()), first ? a : c, first ? c : a,
                                    b2Shape_IsSensor(f) || b2Shape_IsSensor(g)});
        return true;
      });
    }
  }
  std::sort(kinematicScratch.begin(), kinematicScratch.end());
  kinematicScratch.erase(std::unique(kinematicScratch.begin(), kinematicScratch.end(),
                                     [](const KinematicPair& x, const KinematicPair& y) { return x.key == y.key; }),
                         kinematicScratch.end());
  // Diff with the previous pass: begins for new pairs, ends for vanished solid pairs.
  size_t i = 0, k = 0;
  // Merges the two key-sorted lists. With old keys 3, 7 and new keys 7, 9, pair 3 ends, 7
  // continues without an event and 9 begins.
  while (i < kinematicPairs.size() || k < kinematicScratch.size()) {
    if (k == kinematicScratch.size() || (i < kinematicPairs.size() && kinematicPairs[i].key < kinematicScratch[k].key)) {
      const auto& p = kinematicPairs[i++];
      if (!p.trigger) pairEnded(p.a, p.b);
    } else if (i == kinematicPairs.size() || kinematicScratch[k].key < kinematicPairs[i].key) {
      const auto& p = kinematicScratch[k++];
      if (p.trigger) {
        pushTriggerPair(p.a, p.b);
      } else {
        b2BodyId ba = p.a->box2dBody();
        b2BodyId bb = p.b->box2dBody();
        Vec2 rel = B2_IS_NON_NULL(ba) && B2_IS_NON_NULL(bb)
                       ? fromB2(b2Sub(b2Body_GetLinearVelocity(ba), b2Body_GetLinearVelocity(bb)))
                       : Vec2{};
        pairBegan(p.a, p.b, rel);
      }
    } else {
      ++i;
      ++k;
    }
  }
  // The old list becomes the scratch buffer, so its storage is reused by the next pass.
  kinematicPairs.swap(kinematicScratch);
}

// Moves fast movers without Box2D's solver: integrate the velocity, sweep each shape along the
// path, queue trigger begins in the order met, then place the body at the end. At 650 units/s a
// step of 0.02 s covers 13 world units, so testing only the end position would skip thin walls.
void PhysicsWorld::Impl::fastMoverSweeps(float dt) {
  std::vector<SweepHit>& hits = sweepHits;
  b2ShapeId shapes[16];
  const Vec2 gravity = fromB2(b2World_GetGravity(world));
  for (size_t bi = 0; bi < specialBodies.size(); ++bi) {
    Body* body = specialBodies[bi];
    if (!body->fastMover_ || !body->simulated()) continue;
    b2BodyId mb = body->body_;
    // Integrate the engine-moved velocity.
    Vec2 v = body->velocity_;
    float w = body->angularVelocity_;
    if (body->type_ == BodyType::Dynamic) {
      // A mass of zero or less is replaced by a small positive one to avoid dividing by zero.
      float m = body->mass_ > 0 ? body->mass_ : 1e-3f;
      v += (gravity * body->gravityScale_ + body->fastForce_ / m) * dt;
      // This implicit form of drag cannot reverse the velocity for non-negative drag: with drag 5
      // and dt 0.02 the factor is 1 / 1.1, about 0.91.
      v *= 1.0f / (1.0f + dt * body->linearDrag_);
      w *= 1.0f / (1.0f + dt * body->angularDrag_);
    } else if (body->type_ == BodyType::Static) {
      v = {};
      w = 0;
    }
    // Accumulated force lasts for one step only, so it is cleared whether or not the body type
    // used it.
    body->fastForce_ = {};
    body->fastTorque_ = 0;
    body->velocity_ = v;
    body->angularVelocity_ = w;
    const b2Transform xf0 = b2Body_GetTransform(mb);
    const b2Vec2 delta = toB2(v * dt);
    const float angle1 = b2Rot_GetAngle(xf0.q) + radians(w * dt);
    const b2Transform xf1{b2Add(xf0.p, delta), b2MakeRot(angle1)};

    hits.clear();
    fastScratch.clear();
    int n = b2Body_GetShapes(mb, shapes, 16);
    for (int si = 0; si < n; ++si) {
      b2ShapeId f = shapes[si];
      Collider* mover = colliderOf(f);
      if (!mover) continue;
      // The mover's outline at the start and at the end of its move.
      b2ShapeProxy p0 = worldProxy(f);
      b2ShapeProxy local = p0, p1 = p0;
      for (int i = 0; i < p0.count; ++i) {
        // The start outline is taken back to body space and placed again with the end pose, which
        // brings in the turn as well as the move.
        local.points[i] = b2InvTransformPoint(xf0, p0.points[i]);
        p1.points[i] = b2TransformPoint(xf1, local.points[i]);
      }
      b2AABB a0 = b2Shape_GetAABB(f);
      b2AABB swept = a0;
      for (int i = 0; i < p1.count; ++i) {
        // Grows the box by the end outline and its radius, so the single query covers start and
        // end together.
        swept.lowerBound = b2Min(swept.lowerBound, b2Sub(p1.points[i], {p1.radius, p1.radius}));
        swept.upperBound = b2Max(swept.upperBound, b2Add(p1.points[i], {p1.radius, p1.radius}));
      }
      b2AABB a1 = swept;
      a1.lowerBound = b2Add(a0.lowerBound, delta);
      a1.upperBound = b2Add(a0.upperBound, delta);
      queryBox(swept, [&](b2ShapeId g) {
        b2BodyId gb = b2Shape_GetBody(g);
        if (same(gb, mb) || !b2Body_IsEnabled(gb)) return true;
        Collider* c = colliderOf(g);
        if (!c) return true;
        if (Body* ob = bodyOf(gb); ob && ob->fastMover()) return true;
        if (!Layers::collides(mover->node()->layer(), c->node()->layer())) return true;
        b2ShapeProxy pg = worldProxy(g);
        // -1 means no hit. An overlap at the start counts as fraction 0 without a cast; otherwise
        // the cast gives the fraction of the path.
        float lambda = -1;
        if (proxiesOverlap(p0, pg)) {
          lambda = 0;
        } else if (b2LengthSquared(delta) > 0) {
          b2CastOutput out = castProxy(pg, p0, delta);
          if (out.hit) lambda = out.fraction;
        }
        if (lambda >= 0 && lambda <= 1) hits.push_back({lambda, mover, c});
        // Records what the mover overlaps at the end of its move. The next step starts there and
        // would otherwise report the same pair again at fraction 0.
        if (b2AABB_Overlaps(b2Shape_GetAABB(g), a1) && proxiesOverlap(p1, pg)) fastScratch.push_back({mover, c});
        return true;
      });
    }
    // Trigger-begin in path order, once per pair, not for pairs already overlapping.
    std::sort(hits.begin(), hits.end(), [](const SweepHit& x, const SweepHit& y) {
      if (x.lambda != y.lambda) return x.lambda < y.lambda;
      // Ties are broken by creation order, so equal distances give the same event order on each
      // run.
      return x.other->serial() < y.other->serial();
    });
    for (size_t h = 0; h < hits.size(); ++h) {
      const SweepHit& hit = hits[h];
      bool seen = false;
      for (size_t p = 0; p < h && !seen; ++p) seen = hits[p].mover == hit.mover && hits[p].other == hit.other;
      for (const FastOverlap& o : fastOverlaps) seen = seen || (o.mover == hit.mover && o.other == hit.other);
      if (seen) continue;
      pushTriggerPair(hit.mover, hit.other);
    }
    // Replace this mover's overlap set.
    fastOverlaps.erase(std::remove_if(fastOverlaps.begin(), fastOverlaps.end(),
                                      [mb](const FastOverlap& o) { return same(o.mover->box2dBody(), mb); }),
                       fastOverlaps.end());
    for (const FastOverlap& o : fastScratch) {
      bool dup = false;
      for (const FastOverlap& x : fastOverlaps) dup = dup || (x.mover == o.mover && x.other == o.other);
      if (!dup) fastOverlaps.push_back(o);
    }
    // The mover goes to the full end of its path whatever it hit; the sweep reports hits but does
    // not stop it.
    b2Body_SetTransform(mb, xf1.p, xf1.q);
  }
}

void PhysicsWorld::Impl::finishMoves() {
  for (auto& r : restoreMoves)
    if (Body* b = r.get()) b->finishMove();
  restoreMoves.clear();
}

// Copies simulated poses to the nodes. Order matters for nested bodies, because writing a parent's
// pose also moves its children's nodes, so a child must be written after it.
void PhysicsWorld::Impl::writeBack() {
  // A moved body with no body above it is written straight away; nested bodies and fast
  // movers (few) follow, parents before children (bucketed by depth in the node tree).
  order.clear();
  int maxDepth = 0;
  auto add = [&](Body* b, const b2Transform* eventXf) {
    if (B2_IS_NULL(b->body_) || !b->isActiveAndEnabled()) return;
    // A fast mover's pose is the sweep's, set after the step.
    const b2Transform xf = eventXf && !b->fastMover_ ? *eventXf : b2Body_GetTransform(b->body_);
    int depth = 0;
    for (const Node* p = b->node()->parent(); p; p = p->parent()) ++depth;
    maxDepth = std::max(maxDepth, depth);
    order.push_back({depth, b, xf});
  };
  bool anyMoved = false;
  for (const Moved& mv : moved) {
    Body* b = mv.body;
    if (b->nested_ || b->fastMover_) {
      add(b, &mv.xf);
    } else if (B2_IS_NON_NULL(b->body_) && b->isActiveAndEnabled()) {
      b->pullPoseIfMoved(mv.xf, false);
      anyMoved = true;
    }
  }
  // Fast movers are placed by the sweep, after the move events were read, so they may not be in
  // the moved list. The stamp test keeps those that are from being added twice.
  for (Body* b : specialBodies)
    if (b->fastMover_ && b->movedStamp_ != moveStamp) add(b, nullptr);
  // A counting sort by depth. For depths 2, 1, 2 the counts turn into start offsets 0 for depth 1
  // and 1 for depth 2, giving 1, 2, 2 with equal depths in their original order.
  depthCount.assign(maxDepth + 2, 0);
  for (const Ordered& o : order) ++depthCount[o.depth + 1];
  for (int d = 1; d <= maxDepth + 1; ++d) depthCount[d] += depthCount[d - 1];
  orderSorted.resize(order.size());
  for (const Ordered& o : order) orderSorted[depthCount[o.depth]++] = o;
  for (const Ordered& o : orderSorted) o.body->pullPoseIfMoved(o.xf, true);
  // Resting dynamic bodies dragged along by a parent's write-back stay where they were.
  if (anyMoved || !order.empty())
    for (Body* b : specialBodies)
      if (b->nested_ && b->type_ == BodyType::Dynamic && b->movedStamp_ != moveStamp && B2_IS_NON_NULL(b->body_) &&
          b->node()->poseVersion() != b->syncedVersion_ && b->isActiveAndEnabled())
        b->pullPose();
  moved.clear();
  stats.awakeBodies = b2World_GetAwakeBodyCount(world);
}

void PhysicsWorld::Impl::dispatch() {
  // A call from inside a handler returns at once; the outer loop picks up what that handler
  // queued.
  if (dispatching) return;
  dispatching = true;
  // Handlers may append events (shapes removed inside a handler): same batch.
  bool firstSideWasLive = false;  // the first receiver of a pair, before its handlers ran
  for (size_t i = 0; i < events.size(); ++i) {
    // Copied, not referenced, because a handler that queues an event can make the vector
    // reallocate.
    PhysicsEvent e = events[i];
    if (!e.secondOfPair) firstSideWasLive = e.receiver && e.receiver->isActiveAndEnabled();
    if (e.kind == PhysicsEvent::Kind::JointBreak) {
      Joint* j = e.joint.get();
      if (!j || !j->node() || !j->node()->activeInHierarchy()) continue;
      // The reference is tested on each turn, since a handler may destroy the node, and the
      // component count is read again because the list may change.
      Ref<Node> node(j->node());
      for (size_t k = 0; node && k < node->components().size(); ++k) {
        Component* c = node->components()[k].get();
        if (c->isActiveAndEnabled() && e.joint) c->onJointBreak(*j);
      }
      continue;
    }
    Collider* recv = e.receiver.get();
    if (!recv || !recv->isActiveAndEnabled()) continue;
    Collider* other = e.other.get();
    // Triggers need both sides alive: a bullet spent on its first hit hits nothing behind
    // it, yet the wall it hit gets its event even if the bullet's own handler ran first.
    // Contact begins and ends go to a live receiver whatever the other did (balance).
    if (e.kind == PhysicsEvent::Kind::TriggerBegin) {
      bool otherLive = e.secondOfPair ? firstSideWasLive : (other && other->isActiveAndEnabled());
      if (!other || !otherLive) continue;
    }
    Contact contact;
    contact.collider = recv;
    contact.other = other;
    contact.otherBody = other ? other->attachedBody() : nullptr;
    contact.otherNode = other ? other->node() : nullptr;
    contact.relativeVelocity = e.relativeVelocity;
    Ref<Node> first(recv->node());
    Body* rb = recv->attachedBody();
    // Left empty when body and collider share a node, so its components do not get the event
    // twice.
    Ref<Node> second(rb && rb->node() != recv->node() ? rb->node() : nullptr);
    for (const Ref<Node>* target : {&first, &second}) {
      for (size_t k = 0; target->get() && k < (*target)->components().size(); ++k) {
        // Checked before each component: an earlier handler may have destroyed or disabled the
        // receiver. e.receiver must be tested first, as recv is a raw pointer.
        if (!e.receiver || !recv->isActiveAndEnabled()) break;
        Component* c = (*target)->components()[k].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
          case PhysicsEvent::Kind::ContactBegin: c->onContactBegin(contact); break;
          case PhysicsEvent::Kind::ContactEnd: c->onContactEnd(contact); break;
          case PhysicsEvent::Kind::TriggerBegin:
            if (e.other) c->onTriggerBegin(*other);
            break;
          case PhysicsEvent::Kind::JointBreak: break;
        }
      }
    }
  }
  events.clear();
  dispatching = false;
}

// Runs after dispatch so that onJointBreak handlers still see a live joint. Entries whose joint a
// handler already destroyed are skipped.
void PhysicsWorld::Impl::destroyBrokenJoints() {
  for (size_t i = 0; i < broken.size(); ++i) {
    Joint* j = broken[i].get();
    if (!j) continue;
    // Set before destroying, because syncTransforms creates waiting joints again unless they are
    // marked broken.
    j->broken_ = true;
    j->destroyJoint();
    if (Node* n = j->node()) n->removeComponent(j);
  }
  broken.clear();
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gWorld = this; }

// Clears handles and back pointers without destroying Box2D objects one by one, since destroying
// the world frees them all. No end events are raised. The component lists live in Impl, so it is
// released last.
PhysicsWorld::~PhysicsWorld() {
  Impl& m = *impl_;
  // Components outlive the world in some shutdown orders: detach them.
  for (Body* b : m.bodies) {
    b->body_ = b2_nullBodyId;
    b->world_ = nullptr;
    b->worldIndex_ = -1;
    b->specialIndex_ = -1;
  }
  for (Collider* c : m.colliders) {
    c->shapes_.clear();
    c->shapeMass_.clear();
    c->chains_.clear();
    c->touching_.clear();
    c->ownBody_ = b2_nullBodyId;
    c->attached_.reset();
    c->built_ = false;
    c->world_ = nullptr;
    c->worldIndex_ = -1;
  }
  for (Joint* j : m.joints) {
    j->joint_ = b2_nullJointId;
    j->world_ = nullptr;
    j->worldIndex_ = -1;
  }
  for (ConstantForce* f : m.forces) {
    f->world_ = nullptr;
    f->worldIndex_ = -1;
  }
  for (Effector* e : m.effectors) {
    e->world_ = nullptr;
    e->worldIndex_ = -1;
  }
  if (gWorld == this) gWorld = nullptr;
  impl_.reset();
}

// Requires a live world; callers that may run before or after one use currentOrNull.
PhysicsWorld& PhysicsWorld::current() { return *gWorld; }
PhysicsWorld* PhysicsWorld::currentOrNull() { return gWorld; }

Vec2 PhysicsWorld::gravity() const { return fromB2(b2World_GetGravity(impl_->world)); }
void PhysicsWorld::setGravity(Vec2 g) {
  b2World_SetGravity(impl_->world, toB2(g));
  // A sleeping body would ignore the new gravity until something else woke it.
  for (Body* b : impl_->bodies)
    if (B2_IS_NON_NULL(b->body_) && b->isActiveAndEnabled() && b->type() == BodyType::Dynamic)
      b2Body_SetAwake(b->body_, true);
}

void PhysicsWorld::setGroundBody(Body* ground) { impl_->ground = ground; }
Body* PhysicsWorld::groundBody() const { return impl_->ground.get(); }

b2WorldId PhysicsWorld::box2dWorld() const { return impl_->world; }

const PhysicsWorld::Stats& PhysicsWorld::stats() const {
  Stats& s = impl_->stats;
  b2Counters c = b2World_GetCounters(impl_->world);
  // Leaves out the built-in worldBody.
  s.bodies = c.bodyCount - 1;
  s.contacts = c.contactCount;
  s.joints = c.jointCount;
  return s;
}

// Brings Box2D up to date with the node tree and retries colliders and joints that are waiting.
// The pose epoch makes repeated calls cheap while nothing moves.
void PhysicsWorld::syncTransforms() {
  Impl& m = *impl_;
  // Nothing moved and nothing waits: it would change nothing.
  if (m.pendingColliders.empty() && m.pendingJoints.empty() && m.syncedPoseEpoch == Node::poseEpoch()) return;
  // Bodies and colliders whose nodes moved (bodies first).
  if (Scene* s = Scene::currentOrNull()) s->dispatchMovedNodes();
  // Then what waits for a body; a retry that fails queues itself again.
  m.pendingCollidersScratch.swap(m.pendingColliders);
  // Walks the swapped-out list, so anything that queues itself again lands in the other one and
  // waits for the next sync instead of being retried endlessly here.
  for (Collider* c : m.pendingCollidersScratch)
    if (c) {
      c->pending_ = false;
      c->checkPose();
    }
  m.pendingCollidersScratch.clear();
  m.pendingJointsScratch.swap(m.pendingJoints);
  for (Joint* j : m.pendingJointsScratch)
    if (j) {
      j->pending_ = false;
      if (!j->broken_ && !j->isJoined()) j->tryCreate();
    }
  m.pendingJointsScratch.clear();
  // Read after the work, so pose changes made by the sync itself do not cause another one.
  m.syncedPoseEpoch = Node::poseEpoch();
}

void PhysicsWorld::step(float dt) {
  // Written this way round so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0)) return;
  const auto start = Clock::now();
  Impl& m = *impl_;
  m.applyForcesAndMoves(*this, dt);
  syncTransforms();
  const auto box2dStart = Clock::now();
  b2World_Step(m.world, dt, kPhysicsSubSteps);
  m.stats.box2dStepMs = msSince(box2dStart);
  // Box2D's event arrays are transient, so they are read before the later phases change the world.
  m.readEvents();
  m.kinematicPass();
  m.fastMoverSweeps(dt);
  m.finishMoves();
  m.writeBack();
  // Comes after writeBack so that handlers see the node poses of this step.
  m.dispatch();
  m.destroyBrokenJoints();
  m.stats.stepMs = msSince(start);
}

}  // namespace engine
