// Particle systems: bursts, lifetime expiry, the emission flag, child systems,
// activation, time scale 0 and the template fields.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Builds particle systems on nodes of the fixture's scene, steps them by hand without a renderer,
// and checks particle counts, play state and stored particle values. Most tests advance through
// run, which passes a fixed step to advanceEffects; the time scale test calls advanceEffects
// without a step, so that the step comes from time(). Settings are in place before the first
// advance or emit that depends on them.
struct ParticleFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;

  // A non-looping burst of 25 that lives 0.5 s.
  ParticleSystem* burstSystem(Node* parent = nullptr) {
    Node* n = scene.createNode("fx", parent);
    auto* p = n->addComponent<ParticleSystem>();
    p->looping = false;
    p->duration = 0.2f;
    p->rateOverTime = 0;
    p->startLifetime = 0.5f;
    p->bursts = {ParticleBurst{0, 25, 1, 0.01f}};
    return p;
  }
  void run(float seconds, float dt = 1.0f / 60) {
    // Stopping 1e-6 short keeps rounding in the summed t from adding a step: run(1.0f / 60) makes
    // exactly one call, run(0.2f) twelve.
    for (float t = 0; t < seconds - 1e-6f; t += dt) advanceEffects(dt);
  }
};

}  // namespace

TEST_F(ParticleFixture, BurstThenExpiryEndsTheSystem) {
  ParticleSystem* p = burstSystem();
  EXPECT_TRUE(p->isPlaying()) << "plays on activation";
  run(1.0f / 60);
  EXPECT_EQ(p->particleCount(), 25);
  // The steps now total 13/60 s, about 0.217 s: past the 0.2 s duration, where a looping system
  // would burst again, yet short of the 0.5 s lifetime.
  run(0.2f);
  EXPECT_EQ(p->particleCount(), 25) << "one burst per cycle";
  EXPECT_TRUE(p->isAlive());
  run(0.4f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
  EXPECT_FALSE(p->isPlaying());
  p->play();
  run(1.0f / 60);
  EXPECT_EQ(p->particleCount(), 25) << "play restarts a finished system";
}

TEST_F(ParticleFixture, EmissionOffKeepsPlayingButEmitsNothing) {
  Node* n = scene.createNode("smoke");
  auto* p = n->addComponent<ParticleSystem>();
  p->rateOverTime = 100;
  p->startLifetime = 1;
  p->setEmissionEnabled(false);
  run(0.5f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_TRUE(p->isAlive());
  EXPECT_EQ(p->particleCount(), 0);
  p->emit(2);
  EXPECT_EQ(p->particleCount(), 2) << "emit(n) works with the module off";
  p->setEmissionEnabled(true);
  run(0.5f);
  // 100 per second for 0.5 s gives 50, and the 2 emitted by hand are only halfway through their 1
  // s life, hence 52.
  EXPECT_NEAR(p->particleCount(), 52, 2);
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isAlive()) << "live particles finish their life";
  run(1.1f);
  EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleFixture, ChildSystemsAndDeactivation) {
  ParticleSystem* root = burstSystem();
  ParticleSystem* child = burstSystem(root->node());
  // Outlives the root's 0.5 s, so after 0.6 s only the child holds particles, and isAlive(false),
  // which leaves children out, differs from isAlive().
  child->startLifetime = 2;
  run(0.6f);
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 25);
  EXPECT_FALSE(root->isAlive(false));
  EXPECT_TRUE(root->isAlive()) << "alive while a child system has particles";
  // clear and play reach the child system too: isAlive() turns false at once, and the child then
  // bursts a fresh 25.
  root->clear();
  EXPECT_FALSE(root->isAlive());
  root->play();
  run(1.0f / 60);
  EXPECT_EQ(child->particleCount(), 25);
  root->node()->setActive(false);
  EXPECT_EQ(child->particleCount(), 0) << "deactivation stops and clears";
  EXPECT_FALSE(child->isPlaying());
  root->node()->setActive(true);
  run(1.0f / 60);
  EXPECT_EQ(child->particleCount(), 25) << "plays again on activation (pooled effects)";
}

TEST_F(ParticleFixture, TimeScaleZeroFreezesParticles) {
  Node* n = scene.createNode("spray");
  auto* p = n->addComponent<ParticleSystem>();
  p->rateOverTime = 60;
  p->startSpeed = 3;
  p->gravityModifier = 1;
  time().setTimeScale(1);
  time().beginFrame(0.1);
  advanceEffects();
  ASSERT_GT(p->particleCount(), 0);
  auto before = p->particles();
  time().setTimeScale(0);
  // At scale 1 these ten frames would be due about 60 more particles, and speed and gravity would
  // move the old ones.
  for (int i = 0; i < 10; ++i) {
    time().beginFrame(0.1);
    advanceEffects();
  }
  // Restored before the assertions, because a failing ASSERT leaves the test and would keep the
  // scale at 0 for later tests.
  time().setTimeScale(1);
  ASSERT_EQ(p->particleCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(p->particles()[i].pos, before[i].pos);
    EXPECT_EQ(p->particles()[i].age, before[i].age);
  }
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayWhereEmittedAndScaleWithTheNode) {
  Node* n = scene.createNode("trail");
  n->setLocalScale(2);
  auto* p = n->addComponent<ParticleSystem>();
  p->simulationSpace = SimulationSpace::World;
  p->shape = ParticleShape::Point;
  p->startSpeed = 0;
  p->startSize = 0.5f;
  p->rateOverTime = 0;
  p->emit(1);
  // Moved only after the emit, so a world-space particle must keep x = 0 instead of following to
  // 5. Its size is start size times node scale, 0.5 x 2 = 1.
  n->setLocalPosition(Vec2{5, 0});
  run(0.1f);
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_NEAR(p->particles()[0].pos.x, 0, 1e-4f);
  EXPECT_NEAR(p->particles()[0].size, 1.0f, 1e-4f);
}

TEST_F(ParticleFixture, TiltedEmitterBlowsAlongItsProjectedAxis) {
  // A narrow cone emits along local +y; x/y rotations turn that axis in 3D (z, x, y).
  struct Case {
    Vec3 euler;
    Vec2 direction;
  } cases[] = {
      {{0, 0, 0}, {0, 1}},
      {{0, 0, 90}, {-1, 0}},
      {{50, 90, 0}, {0.7660f, 0.6428f}},
      {{50, -90, 0}, {-0.7660f, 0.6428f}},
  };
  for (const Case& c : cases) {
    Node* n = scene.createNode("thruster");
    n->setLocalEuler(c.euler);
    auto* p = n->addComponent<ParticleSystem>();
    p->simulationSpace = SimulationSpace::World;
    p->angle = 0;
    p->radius = 0;
    p->startSpeed = 1;
    p->rateOverTime = 0;
    p->emit(1);
    ASSERT_EQ(p->particleCount(), 1);
    // With no cone angle or radius the direction has no spread. For {50, 90, 0} the x turn takes
    // +y to (0, cos 50, sin 50) = (0, 0.6428, 0.7660); the y turn then carries z into x, leaving
    // (0.7660, 0.6428) once depth is dropped.
    Vec2 v = p->particles()[0].vel;
    EXPECT_NEAR(v.x, c.direction.x, 1e-3f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    EXPECT_NEAR(v.y, c.direction.y, 1e-3f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

TEST_F(ParticleFixture, TemplateFieldsByName) {
  registerRenderComponents();
  auto t = Template::parse(R"({"name": "Boom", "components": [{"type": "ParticleSystem",
      "shape": "circle", "simulationSpace": "world", "blend": "additive", "looping": false,
      "startLifetime": [0.4, 0.9], "colorOverLifetime": [[0, "#ffcc00"], [1, [1, 0, 0, 0]]],
      "sizeOverLifetime": [[0, 1], [1, 0]], "bursts": [{"time": 0, "count": [8, 8]}]}]})",
                           "Boom.json");
  ASSERT_NE(t, nullptr);
  Node* n = instantiate(t.get());
  auto* p = n->getComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->shape, ParticleShape::Circle);
  EXPECT_EQ(p->simulationSpace, SimulationSpace::World);
  EXPECT_EQ(p->blend, BlendMode::Additive);
  EXPECT_FLOAT_EQ(p->startLifetimeMax(), 0.9f);
  EXPECT_FLOAT_EQ(p->sizeOverLifetime.evaluate(0.5f), 0.5f);
  // "#ffcc00" has no alpha digits and counts as opaque, so halfway to alpha 0 is 0.5.
  EXPECT_NEAR(p->colorOverLifetime.evaluate(0.5f).a, 0.5f, 1e-5f);
  run(1.0f / 60);
  EXPECT_EQ(p->particleCount(), 8);

  // An unknown shape name fails the whole parse instead of falling back to a default.
  EXPECT_EQ(Template::parse(R"({"components": [{"type": "ParticleSystem", "shape": "star"}]})", "Bad.json"),
            nullptr);
}
