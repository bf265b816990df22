/*
 * Copies a live Box2D 2.4.1 world into plain data, and steps such data in a fresh world without
 * the engine. snapshotOf takes the bodies first and builds an index from them, through which the
 * joints then name their two bodies. stepBare241 creates the bodies in that same order, so a
 * joint's body numbers are positions in its own list. The rebuilt fixtures point back into the
 * snapshot, which therefore must stay unchanged during the run.
 */
#include "tools/bench/bare_241.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace bench {

namespace {

SnapVec sv(const b2Vec2& p) { return {p.x, p.y}; }
b2Vec2 bv(SnapVec p) { return {p.x, p.y}; }

// Marks shapes the engine's contact filter keeps out of Box2D's contacts.
constexpr uint64_t kNoContacts = 0;

// Sets bit k for each layer k that collides with `layer`: one that collides with layers 0 and 3
// gives binary 1001, which is 9.
uint64_t layerMask(int layer) {
  uint64_t m = 0;
  for (int k = 0; k < 32; ++k)
    if (engine::Layers::collides(layer, k)) m |= 1ull << k;
  return m;
}

// Filters pairs by the snapshot's 64-bit category/mask (fixture user data: the shape).
struct BitsFilter : b2ContactFilter {
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* sa = reinterpret_cast<const SnapShape*>(a->GetUserData().pointer);
    auto* sb = reinterpret_cast<const SnapShape*>(b->GetUserData().pointer);
    // A fixture without a snapshot shape collides with everything.
    if (!sa || !sb) return true;
    // Both sides must agree. With category 1 and mask 2 against category 2 and mask 4, the first
    // half passes (2 & 2) but the second fails (4 & 1), so there is no contact.
    return (sa->mask & sb->category) && (sb->mask & sa->category);
  }
};

}  // namespace

WorldSnapshot snapshotOf(b2World& world, std::unordered_map<const b2Body*, int>* indexOut) {
  WorldSnapshot w;
  w.gravity = sv(world.GetGravity());
  std::unordered_map<const b2Body*, int> index;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    // A disabled body gets no index, and so its joints are dropped further down as well.
    if (!b->IsEnabled()) continue;
    // The size before the push is the position this body will take.
    index[b] = static_cast<int>(w.bodies.size());
    SnapBody sb;
    sb.type = b->GetType() == b2_staticBody ? 0 : b->GetType() == b2_kinematicBody ? 1 : 2;
    sb.position = sv(b->GetPosition());
    sb.angle = b->GetAngle();
    sb.velocity = sv(b->GetLinearVelocity());
    sb.angularVelocity = b->GetAngularVelocity();
    b2MassData md;
    b->GetMassData(&md);
    sb.mass = md.mass;
    sb.center = sv(md.center);
    // Box2D gives the inertia about the body's origin, so the part due to the offset of the mass
    // centre is taken off. Mass 2, centre (3, 0) and inertia 20 leave 20 - 2 * 9 = 2. stepBare241
    // adds it back.
    sb.inertia = md.I - md.mass * b2Dot(md.center, md.center);
    sb.linearDamping = b->GetLinearDamping();
    sb.angularDamping = b->GetAngularDamping();
    sb.gravityScale = b->GetGravityScale();
    sb.awake = b->IsAwake();
    sb.bullet = b->IsBullet();
    sb.fixedRotation = b->IsFixedRotation();
    auto* body = reinterpret_cast<engine::Body*>(b->GetUserData().pointer);
    const bool fast = body && body->fastMover();
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      SnapShape s;
      s.friction = f->GetFriction();
      s.restitution = f->GetRestitution();
      s.sensor = f->IsSensor();
      // Without a collider the shape keeps the defaults, category 1 and a full mask.
      if (auto* c = reinterpret_cast<engine::Collider*>(f->GetUserData().pointer)) {
        int layer = c->node()->layer();
        s.category = 1ull << layer;
        // An empty mask fails the test in BitsFilter against any other shape.
        s.mask = fast ? kNoContacts : layerMask(layer);
      }
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_polygon: {
          auto* p = static_cast<const b2PolygonShape*>(shape);
          for (int i = 0; i < p->m_count; ++i) s.points.push_back(sv(p->m_vertices[i]));
          break;
        }
        case b2Shape::e_circle: {
          auto* c = static_cast<const b2CircleShape*>(shape);
          s.kind = SnapShape::Circle;
          s.points.push_back(sv(c->m_p));
          s.radius = c->m_radius;
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(shape);
          // A single edge is kept as an open chain of two points.
          s.kind = SnapShape::Chain;
          s.points = {sv(e->m_vertex1), sv(e->m_vertex2)};
          break;
        }
        case b2Shape::e_chain: {
          auto* c = static_cast<const b2ChainShape*>(shape);
          int n = c->m_count;
          // Box2D closes a loop by storing its first vertex again at the end, so a square has a
          // count of 5. The repeated vertex is left out of the snapshot, because CreateLoop adds
          // it again.
          bool loop = n > 2 && c->m_vertices[0] == c->m_vertices[n - 1];
          s.kind = loop ? SnapShape::Loop : SnapShape::Chain;
          for (int i = 0; i < (loop ? n - 1 : n); ++i) s.points.push_back(sv(c->m_vertices[i]));
          break;
        }
        // This continues the fixture loop, so a shape of another type is never pushed.
        default: continue;
      }
      sb.shapes.push_back(std::move(s));
    }
    w.bodies.push_back(std::move(sb));
  }
  // Force limits scale with length and torque limits with its square. With a scale of 0.1, a limit
  // of 50 would become 5 as a force and 0.5 as a torque.
  const float forceScale = engine::kBox2DScale, torqueScale = engine::kBox2DScale * engine::kBox2DScale;
  for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
    auto ia = index.find(j->GetBodyA()), ib = index.find(j->GetBodyB());
    if (ia == index.end() || ib == index.end()) continue;
    SnapJoint sj;
    sj.bodyA = ia->second;
    sj.bodyB = ib->second;
    sj.collideConnected = j->GetCollideConnected();
    if (j->GetType() == e_weldJoint) {
      auto* wj = static_cast<b2WeldJoint*>(j);
      sj.anchorA = sv(wj->GetLocalAnchorA());
      sj.anchorB = sv(wj->GetLocalAnchorB());
      sj.referenceAngle = wj->GetReferenceAngle();
    } else if (j->GetType() == e_revoluteJoint) {
      auto* rj = static_cast<b2RevoluteJoint*>(j);
      sj.hinge = true;
      sj.anchorA = sv(rj->GetLocalAnchorA());
      sj.anchorB = sv(rj->GetLocalAnchorB());
      sj.referenceAngle = rj->GetReferenceAngle();
      sj.enableLimit = rj->IsLimitEnabled();
      sj.lower = rj->GetLowerLimit();
      sj.upper = rj->GetUpperLimit();
      sj.enableMotor = rj->IsMotorEnabled();
      sj.motorSpeed = rj->GetMotorSpeed();
      sj.maxMotorTorque = rj->GetMaxMotorTorque();
    } else {
      // Other joint types are left out, so bodies held by them move freely in a bare run.
      continue;
    }
    if (auto* ej = reinterpret_cast<engine::Joint*>(j->GetUserData().pointer)) {
      // An infinite or maximal limit is left at 0, which means unbreakable in a SnapJoint.
      if (std::isfinite(ej->breakForce()) && ej->breakForce() < engine::kMaxFloat)
        sj.breakForce = ej->breakForce() * forceScale;
      if (std::isfinite(ej->breakTorque()) && ej->breakTorque() < engine::kMaxFloat)
        sj.breakTorque = ej->breakTorque() * torqueScale;
    }
    w.joints.push_back(sj);
  }
  // Moved out only now, since the joints above still needed the index.
  if (indexOut) *indexOut = std::move(index);
  return w;
}

// Rebuilds the snapshot in a local world and times each step. Bodies come first, then joints, then
// the loop. The hit is applied before the clock starts, while the joint breaks are inside the
// timing.
BareRun stepBare241(const WorldSnapshot& w, int steps, float dt, int hitStep, const std::vector<int>& hitBodies,
                    SnapVec hitVelocity) {
  b2World world(bv(w.gravity));
  BitsFilter filter;
  world.SetContactFilter(&filter);
  // Step would otherwise clear the forces after the first sub-step. They are cleared by hand once
  // all sub-steps are done.
  world.SetAutoClearForces(false);
  std::vector<b2Body*> bodies;
  for (const SnapBody& sb : w.bodies) {
    b2BodyDef bd;
    bd.type = sb.type == 0 ? b2_staticBody : sb.type == 1 ? b2_kinematicBody : b2_dynamicBody;
    bd.position = bv(sb.position);
    bd.angle = sb.angle;
    bd.linearVelocity = bv(sb.velocity);
    bd.angularVelocity = sb.angularVelocity;
    bd.linearDamping = sb.linearDamping;
    bd.angularDamping = sb.angularDamping;
    bd.gravityScale = sb.gravityScale;
    bd.awake = sb.awake;
    bd.bullet = sb.bullet;
    bd.fixedRotation = sb.fixedRotation;
    b2Body* b = world.CreateBody(&bd);
    for (const SnapShape& s : sb.shapes) {
      b2FixtureDef fd;
      fd.friction = s.friction;
      fd.restitution = s.restitution;
      fd.isSensor = s.sensor;
      // With no density the fixtures add no mass, so the body's mass comes from the snapshot
      // alone.
      fd.density = 0;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
      std::vector<b2Vec2> pts;
      for (const SnapVec& p : s.points) pts.push_back(bv(p));
      // These can be locals because CreateFixture clones the shape it is given.
      b2PolygonShape poly;
      b2CircleShape circle;
      b2ChainShape chain;
      switch (s.kind) {
        case SnapShape::Polygon:
          // Skips the whole shape, since a polygon needs at least three points.
          if (pts.size() < 3) continue;
          poly.Set(pts.data(), static_cast<int32>(pts.size()));
          fd.shape = &poly;
          break;
        case SnapShape::Circle:
          circle.m_p = pts[0];
          circle.m_radius = s.radius;
          fd.shape = &circle;
          break;
        case SnapShape::Loop: chain.CreateLoop(pts.data(), static_cast<int32>(pts.size())); fd.shape = &chain; break;
        case SnapShape::Chain:
          chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), pts.front(), pts.back());
          fd.shape = &chain;
          break;
      }
      b->CreateFixture(&fd);
    }
    // Set after the fixtures are attached. Only dynamic bodies have a mass to set.
    if (sb.type == 2) {
      b2MassData md;
      md.mass = sb.mass;
      md.center = bv(sb.center);
      // Back to the inertia about the origin, as SetMassData expects: 2 + 2 * 9 = 20 for the
      // example in snapshotOf.
      md.I = sb.inertia + sb.mass * b2Dot(md.center, md.center);
      b->SetMassData(&md);
    }
    bodies.push_back(b);
  }
  // A joint with its break limits. `joint` becomes null once it has broken.
  struct Live {
    b2Joint* joint;
    float force, torque;
  };
  std::vector<Live> joints;
  for (const SnapJoint& sj : w.joints) {
    b2Joint* j;
    if (sj.hinge) {
      b2RevoluteJointDef d;
      d.bodyA = bodies[sj.bodyA];
      d.bodyB = bodies[sj.bodyB];
      d.localAnchorA = bv(sj.anchorA);
      d.localAnchorB = bv(sj.anchorB);
      d.referenceAngle = sj.referenceAngle;
      d.collideConnected = sj.collideConnected;
      d.enableLimit = sj.enableLimit;
      d.lowerAngle = sj.lower;
      d.upperAngle = sj.upper;
      d.enableMotor = sj.enableMotor;
      d.motorSpeed = sj.motorSpeed;
      d.maxMotorTorque = sj.maxMotorTorque;
      j = world.CreateJoint(&d);
    } else {
      b2WeldJointDef d;
      d.bodyA = bodies[sj.bodyA];
      d.bodyB = bodies[sj.bodyB];
      d.localAnchorA = bv(sj.anchorA);
      d.localAnchorB = bv(sj.anchorB);
      d.referenceAngle = sj.referenceAngle;
      d.collideConnected = sj.collideConnected;
      j = world.CreateJoint(&d);
    }
    joints.push_back({j, sj.breakForce, sj.breakTorque});
  }
  BareRun run;
  const float subDt = dt / engine::kPhysicsSubSteps;
  for (int i = 0; i < steps; ++i) {
    // The default of -1 matches no step, so nothing is hit.
    if (i == hitStep)
      for (int k : hitBodies) bodies[k]->SetLinearVelocity(bv(hitVelocity));
    auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < engine::kPhysicsSubSteps; ++k)
      world.Step(subDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    world.ClearForces();
    for (Live& l : joints) {
      // Broken joints and those without any limit need no test.
      if (!l.joint || (l.force <= 0 && l.torque <= 0)) continue;
      b2Body* a = l.joint->GetBodyA();
      b2Body* b = l.joint->GetBodyB();
      // A joint between sleeping bodies is not being solved, so its reaction says nothing new.
      if (!a->IsAwake() && !b->IsAwake()) continue;
      // The reaction is that of the last sub-step; a peak in an earlier one goes unseen. Dividing
      // by the sub-step time turns an impulse into a force: 0.5 over 0.005 s is 100. A limit of 0
      // switches off its half of the test.
      if ((l.force > 0 && l.joint->GetReactionForce(1 / subDt).Length() > l.force) ||
          (l.torque > 0 && std::fabs(l.joint->GetReactionTorque(1 / subDt)) > l.torque)) {
        world.DestroyJoint(l.joint);
        // DestroyJoint frees the joint, so the pointer must not be used again. The final count
        // also relies on the null.
        l.joint = nullptr;
      }
    }
    run.stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  for (const Live& l : joints) run.jointsLeft += l.joint != nullptr;
  // Static bodies are left out even if their awake flag is set.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) run.awakeAtEnd += b->IsAwake() && b->GetType() != b2_staticBody;
  return run;
}

}  // namespace bench
