/*
 * Rebuilds a snapshot in a Box2D v3 world and times its steps. Bodies are created in snapshot
 * order, so the body numbers in joints and in the hit list index the id list directly. Objects are
 * held by id rather than by pointer, and an id stops being valid once its object is destroyed,
 * which is how the surviving joints are counted.
 */
#include "tools/bench/bare_v3.h"

#include <box2d/box2d.h>

#include <cfloat>
#include <chrono>

namespace bench {

namespace {

b2Vec2 v(SnapVec p) { return {p.x, p.y}; }

void addShape(b2BodyId body, const SnapShape& s) {
  b2ShapeDef def = b2DefaultShapeDef();
  def.material.friction = s.friction;
  def.material.restitution = s.restitution;
  def.isSensor = s.sensor;
  def.enableSensorEvents = true;
  def.filter.categoryBits = s.category;
  def.filter.maskBits = s.mask;
  // Shapes leave the body's mass alone; stepBareV3 sets it from the snapshot afterwards.
  def.updateBodyMass = false;
  switch (s.kind) {
    case SnapShape::Polygon: {
      b2Vec2 pts[B2_MAX_POLYGON_VERTICES];
      int n = 0;
      for (const SnapVec& p : s.points)
        if (n < B2_MAX_POLYGON_VERTICES) pts[n++] = v(p);
      b2Hull hull = b2ComputeHull(pts, n);
      // No hull can be made from too few points or from points on one line. Such a shape is
      // dropped.
      if (hull.count == 0) return;
      b2Polygon poly = b2MakePolygon(&hull, 0);
      b2CreatePolygonShape(body, &def, &poly);
      break;
    }
    case SnapShape::Circle: {
      b2Circle c{v(s.points[0]), s.radius};
      b2CreateCircleShape(body, &def, &c);
      break;
    }
    case SnapShape::Loop:
    case SnapShape::Chain: {
      // Loops as v3 chains; open chains as two-sided segments.
      if (s.kind == SnapShape::Loop && s.points.size() >= 4) {
        // A v3 chain needs at least four points, so a triangular loop takes the segment path
        // below.
        std::vector<b2Vec2> pts;
        for (const SnapVec& p : s.points) pts.push_back(v(p));
        b2ChainDef cd = b2DefaultChainDef();
        cd.points = pts.data();
        cd.count = static_cast<int>(pts.size());
        cd.isLoop = true;
        cd.filter = def.filter;
        b2SurfaceMaterial m = def.material;
        // The points and the material may be locals, as b2CreateChain copies them. One material
        // serves all segments.
        cd.materials = &m;
        cd.materialCount = 1;
        b2CreateChain(body, &cd);
        break;
      }
      size_t n = s.points.size();
      // A loop has one segment more than an open chain, and the modulo leads it back to the start.
      // Three points give 0-1, 1-2 and 2-0 as a loop, but only 0-1 and 1-2 as a chain.
      for (size_t i = 0; i + 1 < n + (s.kind == SnapShape::Loop ? 1 : 0); ++i) {
        b2Segment seg{v(s.points[i]), v(s.points[(i + 1) % n])};
        b2CreateSegmentShape(body, &def, &seg);
      }
      break;
    }
  }
}

}  // namespace

BareRun stepBareV3(const WorldSnapshot& w, int steps, float dt, const V3Settings& st, int hitStep,
                   const std::vector<int>& hitBodies, SnapVec hitVelocity) {
  b2WorldDef wd = b2DefaultWorldDef();
  wd.gravity = v(w.gravity);
  // One worker keeps the whole step on a single thread, like 2.4.1.
  wd.workerCount = 1;
  b2WorldId world = b2CreateWorld(&wd);
  // Only the stiffness comes from the settings; damping and speed stay at v3's defaults.
  b2World_SetContactTuning(world, st.contactHertz, wd.contactDampingRatio, wd.contactSpeed);

  std::vector<b2BodyId> bodies;
  bodies.reserve(w.bodies.size());
  for (const SnapBody& sb : w.bodies) {
    b2BodyDef bd = b2DefaultBodyDef();
    bd.type = sb.type == 0 ? b2_staticBody : sb.type == 1 ? b2_kinematicBody : b2_dynamicBody;
    bd.position = v(sb.position);
    bd.rotation = b2MakeRot(sb.angle);
    bd.linearVelocity = v(sb.velocity);
    bd.angularVelocity = sb.angularVelocity;
    bd.linearDamping = sb.linearDamping;
    bd.angularDamping = sb.angularDamping;
    bd.gravityScale = sb.gravityScale;
    bd.isAwake = sb.awake;
    bd.isBullet = sb.bullet;
    bd.motionLocks.angularZ = sb.fixedRotation;
    b2BodyId b = b2CreateBody(world, &bd);
    for (const SnapShape& s : sb.shapes) addShape(b, s);
    if (sb.type == 2) {
      b2MassData md;
      md.mass = sb.mass;
      md.center = v(sb.center);
      // v3 takes the inertia about the centre of mass, as the snapshot stores it, so no shift is
      // needed here.
      md.rotationalInertia = sb.inertia;
      b2Body_SetMassData(b, md);
    }
    bodies.push_back(b);
  }

  std::vector<b2JointId> joints;
  for (const SnapJoint& sj : w.joints) {
    // Fills the part that both joint kinds share.
    auto fill = [&](b2JointDef& base) {
      base.bodyIdA = bodies[sj.bodyA];
      base.bodyIdB = bodies[sj.bodyB];
      base.localFrameA.p = v(sj.anchorA);
      // v3 has no reference angle here, so frame A is turned by it. Bodies at 0.1 and 0.4 with a
      // reference of 0.3 are then at joint angle 0, as in 2.4.1.
      base.localFrameA.q = b2MakeRot(sj.referenceAngle);
      base.localFrameB.p = v(sj.anchorB);
      base.localFrameB.q = b2Rot_identity;
      base.collideConnected = sj.collideConnected;
      // The snapshot's 0 means unbreakable, whereas a threshold of 0 would report almost any load.
      base.forceThreshold = sj.breakForce > 0 ? sj.breakForce : FLT_MAX;
      base.torqueThreshold = sj.breakTorque > 0 ? sj.breakTorque : FLT_MAX;
      base.constraintHertz = st.jointHertz;
    };
    b2JointId j;
    if (sj.hinge) {
      b2RevoluteJointDef rd = b2DefaultRevoluteJointDef();
      fill(rd.base);
      rd.enableLimit = sj.enableLimit;
      rd.lowerAngle = sj.lower;
      rd.upperAngle = sj.upper;
      rd.enableMotor = sj.enableMotor;
      rd.motorSpeed = sj.motorSpeed;
      rd.maxMotorTorque = sj.maxMotorTorque;
      j = b2CreateRevoluteJoint(world, &rd);
    } else {
      b2WeldJointDef wj = b2DefaultWeldJointDef();
      fill(wj.base);
      j = b2CreateWeldJoint(world, &wj);
    }
    joints.push_back(j);
  }

  BareRun run;
  run.stepMs.reserve(steps);
  for (int i = 0; i < steps; ++i) {
    if (i == hitStep)
      for (int k : hitBodies) b2Body_SetLinearVelocity(bodies[k], v(hitVelocity));
    auto t0 = std::chrono::steady_clock::now();
    b2World_Step(world, dt, st.subSteps);
    b2JointEvents je = b2World_GetJointEvents(world);
    // The validity test keeps a joint that is already gone from being destroyed again.
    for (int k = 0; k < je.count; ++k)
      if (b2Joint_IsValid(je.jointEvents[k].jointId)) b2DestroyJoint(je.jointEvents[k].jointId);
    run.stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  for (b2JointId j : joints) run.jointsLeft += b2Joint_IsValid(j);
  // Both counts must be read before the world is destroyed.
  run.awakeAtEnd = b2World_GetAwakeBodyCount(world);
  b2DestroyWorld(world);
  return run;
}

}  // namespace bench
