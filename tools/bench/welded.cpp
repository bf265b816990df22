#include "tools/bench/welded.h"

#include <unordered_map>

#include "tools/bench/bare_241.h"
#include "tools/bench/bare_v3.h"

#include <box2d/box2d.h>

#include <chrono>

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
constexpr float kHitStep = 50;

double ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

Vec2 boxPos(int t, int k) { return {t * kSpacing, 0.5f * kBox + k * (kBox + kGap)}; }

// The same world built directly on Box2D, in Box2D units.
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f * kBox2DScale)};
  std::vector<b2Body*> tops;
  BareWorld() {
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(kTowers * kSpacing * kBox2DScale, 1 * kBox2DScale, b2Vec2(kTowers * kSpacing * 0.5f * kBox2DScale, -1 * kBox2DScale), 0);
    ground->CreateFixture(&gs, 0);
    float half = kBox * 0.5f * kBox2DScale;
    for (int t = 0; t < kTowers; ++t) {
      b2Body* below = ground;
      for (int k = 0; k < kHeight; ++k) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        Vec2 p = boxPos(t, k) * kBox2DScale;
        bd.position.Set(p.x, p.y);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape s;
        s.SetAsBox(half, half);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = 0.6f;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        float k2 = kMass / md.mass;
        md.mass = kMass;
        md.I *= k2;
        b->SetMassData(&md);
        b2WeldJointDef wd;
        wd.Initialize(below, b, b2Vec2(p.x, p.y - half));
        world.CreateJoint(&wd);
        below = b;
      }
      tops.push_back(below);
    }
  }
  void hit() {
    for (b2Body* b : tops) b->SetLinearVelocity(b2Vec2(30 * kBox2DScale, 0));
  }
};

}  // namespace

namespace {
bench::WorldSnapshot gWeldedWorld;  // the engine's world before its first step
std::vector<int> gWeldedTops;
}  // namespace

BenchResult benchWelded2000(int steps) {
  Scene scene;
  RoutineScheduler routines;
  registerPhysicsComponents();
  PhysicsWorld physics;
  Node* ground = scene.createNode("ground");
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
      j->setAnchor({0, -kBox * 0.5f});
      n->setActive(true);
      below = b;
    }
    tops.push_back(below);
  }
  {
    physics.syncTransforms();
    std::unordered_map<const b2Body*, int> index;
    gWeldedWorld = bench::snapshotOf(physics.box2dWorld(), &index);
    gWeldedTops.clear();
    for (Body* b : tops) gWeldedTops.push_back(index[b->box2dBody()]);
  }
  BareWorld bare;
  std::vector<double> engineMs, bareMs;
  for (int i = 0; i < steps; ++i) {
    if (i == kHitStep) {
      for (Body* b : tops) b->setVelocity({30, 0});
      bare.hit();
    }
    auto t0 = std::chrono::steady_clock::now();
    scene.runPhysicsSteps();
    physics.step(kPhysicsStep);
    engineMs.push_back(ms(t0));
    t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kPhysicsSubSteps; ++k)
      bare.world.Step(kPhysicsStep / kPhysicsSubSteps, PhysicsWorld::kVelocityIterations,
                      PhysicsWorld::kPositionIterations);
    bare.world.ClearForces();
    bareMs.push_back(ms(t0));
  }
  scene.clear();
  BenchResult r;
  r.name = "welded-2000";
  r.medianMs = medianOf(engineMs);
  r.p99Ms = percentileOf(engineMs, 0.99);
  r.maxMs = maxOf(engineMs);
  r.baselineMs = medianOf(bareMs);
  return r;
}

BenchResult benchWelded2000V3(int steps) {
  if (gWeldedWorld.bodies.empty()) benchWelded2000(1);
  const bench::SnapVec hit{30 * kBox2DScale, 0};
  bench::BareRun old = bench::stepBare241(gWeldedWorld, steps, kPhysicsStep, kHitStep, gWeldedTops, hit);
  bench::V3Settings settings;
  bench::BareRun v3 = bench::stepBareV3(gWeldedWorld, steps, kPhysicsStep, settings, kHitStep, gWeldedTops, hit);
  BenchResult r;
  r.name = "welded-2000-v3";
  r.medianMs = medianOf(v3.stepMs);
  r.p99Ms = percentileOf(v3.stepMs, 0.99);
  r.maxMs = maxOf(v3.stepMs);
  r.baselineMs = medianOf(old.stepMs);
  r.note = "bare v3 (" + std::to_string(settings.subSteps) + " sub-steps, joints " +
           std::to_string(int(settings.jointHertz)) + " Hz, contacts " + std::to_string(int(settings.contactHertz)) +
           " Hz) against bare 2.4.1 (p99 " + std::to_string(percentileOf(old.stepMs, 0.99)).substr(0, 6) +
           ") on the same world; awake at the end " + std::to_string(v3.awakeAtEnd) + " vs " +
           std::to_string(old.awakeAtEnd);
  return r;
}
