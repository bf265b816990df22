/*
 * Steps two copies of the same welded towers, one through the engine's components and one directly
 * on Box2D, so their difference is the engine's own cost. Both take positions, sizes, masses and
 * joint places from the same constants, and the bare copy multiplies lengths and speeds by the
 * engine's scale. They advance in turn, one step each, and get the same sideways hit before the
 * same step. A change to one world has to be made in the other too, or the baseline no longer
 * measures the same work.
 */
#include "tools/bench/welded.h"

#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

constexpr int kTowers = 50, kHeight = 40;  // 2,000 boxes
constexpr float kBox = 1.0f, kGap = 0.02f, kSpacing = 3.0f, kMass = 2.0f;
// Steps count from 0, so a run needs at least 51 steps to include the hit.
constexpr float kHitStep = 50;

double ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// The centre of box `k` in tower `t`. The lowest box has its centre at y = 0.5 and rests on the
// ground's top at 0; the next is at 1.52, which leaves a gap of 0.02.
Vec2 boxPos(int t, int k) { return {t * kSpacing, 0.5f * kBox + k * (kBox + kGap)}; }

// The same world built directly on Box2D, in Box2D units, with the engine's settings.
struct BareWorld {
  b2WorldId world;
  std::vector<b2BodyId> tops;
  BareWorld() {
    b2WorldDef wd = b2DefaultWorldDef();
    wd.gravity = {0, -9.81f * kBox2DScale};
    wd.workerCount = 1;
    wd.restitutionThreshold = PhysicsWorld::kRestitutionThreshold * kBox2DScale;
    world = b2CreateWorld(&wd);
    // The speeds are scaled, but the frequency and damping ratio hold no length and pass
    // unchanged.
    b2World_SetContactTuning(world, PhysicsWorld::kContactHertz, PhysicsWorld::kContactDampingRatio,
                             PhysicsWorld::kContactPushSpeed * kBox2DScale);
    b2World_SetMaximumLinearSpeed(world, kMaxSimulatedSpeed * kBox2DScale);
    b2BodyDef gd = b2DefaultBodyDef();
    gd.position = {kTowers * kSpacing * 0.5f * kBox2DScale, -1 * kBox2DScale};
    b2BodyId ground = b2CreateBody(world, &gd);
    b2ShapeDef sd = b2DefaultShapeDef();
    // b2MakeBox takes half extents: 150 by 1 here matches the engine collider's full size of 300
    // by 2.
    b2Polygon gs = b2MakeBox(kTowers * kSpacing * kBox2DScale, 1 * kBox2DScale);
    b2CreatePolygonShape(ground, &sd, &gs);
    const float half = kBox * 0.5f * kBox2DScale;
    for (int t = 0; t < kTowers; ++t) {
      // The first box of each tower is welded to the ground, each later one to the box under it.
      b2BodyId below = ground;
      for (int k = 0; k < kHeight; ++k) {
        b2BodyDef bd = b2DefaultBodyDef();
        bd.type = b2_dynamicBody;
        Vec2 p = boxPos(t, k) * kBox2DScale;
        bd.position = {p.x, p.y};
        b2BodyId b = b2CreateBody(world, &bd);
        b2ShapeDef bs = b2DefaultShapeDef();
        bs.material.friction = 0.6f;
        bs.enableContactEvents = true;
        bs.enableSensorEvents = true;
        b2Polygon box = b2MakeBox(half, half);
        b2CreatePolygonShape(b, &bs, &box);
        b2MassData md = b2Body_GetMassData(b);
        // The inertia is scaled by the same factor as the mass, before the old mass is
        // overwritten: a shape mass of 4 would halve it. This must follow the shape's creation,
        // which computes the mass data from the density.
        md.rotationalInertia *= kMass / md.mass;
        md.mass = kMass;
        b2Body_SetMassData(b, md);
        b2WeldJointDef wd2 = b2DefaultWeldJointDef();
        wd2.base.bodyIdA = below;
        wd2.base.bodyIdB = b;
        // The middle of the upper box's lower edge. One world point is converted into both bodies'
        // local frames, so the weld starts with no position error to correct.
        b2Vec2 anchor{p.x, p.y - half};
        wd2.base.localFrameA.p = b2Body_GetLocalPoint(below, anchor);
        wd2.base.localFrameB.p = b2Body_GetLocalPoint(b, anchor);
        wd2.base.constraintHertz = PhysicsWorld::kJointHertz;
        wd2.base.constraintDampingRatio = PhysicsWorld::kJointDampingRatio;
        b2CreateWeldJoint(world, &wd2);
        below = b;
      }
      // After the inner loop `below` is the highest box of the tower.
      tops.push_back(below);
    }
  }
  ~BareWorld() { b2DestroyWorld(world); }
  void hit() {
    for (b2BodyId b : tops) b2Body_SetLinearVelocity(b, {30 * kBox2DScale, 0});
  }
};

}  // namespace

BenchResult benchWelded2000(int steps) {
  Scene scene;
  RoutineScheduler routines;
  registerPhysicsComponents();
  PhysicsWorld physics;
  Node* ground = scene.createNode("ground");
  // The node stays inactive until its type, size and position are set, so it becomes active with
  // its final settings; the boxes do the same.
  ground->setActive(false);
  auto* gb = ground->addComponent<Body>();
  gb->setType(BodyType::Static);
  auto* gc = ground->addComponent<BoxCollider>();
  gc->setSize({kTowers * kSpacing * 2, 2});
  ground->setPosition(Vec2{kTowers * kSpacing * 0.5f, -1});
  ground->setActive(true);
  std::vector<Body*> tops;
  for (int t = 0; t < kTowers; ++t) {
    Body* below = gb;
    for (int k = 0; k < kHeight; ++k) {
      Node* n = scene.createNode("box");
      n->setActive(false);
      n->setPosition(boxPos(t, k));
      auto* b = n->addComponent<Body>();
      b->setMass(kMass);
      auto* c = n->addComponent<BoxCollider>();
      c->setSize({kBox, kBox});
      c->setFriction(0.6f);
      auto* j = n->addComponent<FixedJoint>();
      j->setConnectedBody(below);
      // In the box's own coordinates, the same lower edge point as the bare world's anchor.
      j->setAnchor({0, -kBox * 0.5f});
      n->setActive(true);
      below = b;
    }
    tops.push_back(below);
  }
  scene.runStarts();
  BareWorld bare;
  std::vector<double> engineMs, bareMs;
  for (int i = 0; i < steps; ++i) {
    // Both worlds are hit outside the timed spans, so the cost of setting the velocities is in
    // neither median.
    if (i == kHitStep) {
      for (Body* b : tops) b->setVelocity({30, 0});
      bare.hit();
    }
    auto t0 = std::chrono::steady_clock::now();
    // The scene's physics callbacks count towards the engine's time; the bare world has no
    // counterpart to them.
    scene.runPhysicsSteps();
    physics.step(kPhysicsStep);
    engineMs.push_back(ms(t0));
    t0 = std::chrono::steady_clock::now();
    b2World_Step(bare.world, kPhysicsStep, kPhysicsSubSteps);
    bareMs.push_back(ms(t0));
  }
  // The physics world was declared after the scene and is destroyed first, so the bodies and
  // joints are cleared while it still exists.
  scene.clear();
  BenchResult r;
  r.name = "welded-2000";
  r.medianMs = medianOf(engineMs);
  r.p99Ms = percentileOf(engineMs, 0.99);
  r.maxMs = maxOf(engineMs);
  r.baselineMs = medianOf(bareMs);
  return r;
}
