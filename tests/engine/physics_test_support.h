#pragma once
// Shared fixture of the physics tests: a scene, routines and a physics world, with
// helpers to build bodies and run fixed steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace physics_test {

using namespace engine;

// Records every physics event its node receives.
struct Recorder : Component {
  struct Event {
    std::string kind;
    std::string other;
    Vec2 relativeVelocity;
  };
  std::vector<Event> events;
  int touching = 0;  // begins minus ends
  std::function<void(Recorder&, const Contact&)> onBegin;
  std::function<void(Recorder&, Collider&)> onTrigger;
  std::function<void(Recorder&, Joint&)> onBreak;

  static std::string nameOf(const Node* n) { return n ? n->name() : "<gone>"; }
  void onContactBegin(const Contact& c) override {
    ++touching;
    events.push_back({"begin", nameOf(c.otherNode), c.relativeVelocity});
    if (onBegin) onBegin(*this, c);
  }
  void onContactEnd(const Contact& c) override {
    --touching;
    events.push_back({"end", nameOf(c.otherNode), {}});
  }
  void onTriggerBegin(Collider& other) override {
    events.push_back({"trigger", nameOf(other.node()), {}});
    if (onTrigger) onTrigger(*this, other);
  }
  void onJointBreak(Joint& j) override {
    events.push_back({"break", "", {}});
    if (onBreak) onBreak(*this, j);
  }
  int count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
};

struct PhysicsFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  PhysicsWorld physics;

  void TearDown() override {
    scene.clear();
    Layers::reset();
  }

  // A box node with a collider and (unless type is omitted) a body.
  Node* box(const std::string& name, Vec2 pos, Vec2 size, BodyType type = BodyType::Dynamic, float mass = 1,
            Node* parent = nullptr) {
    Node* n = scene.createNode(name, parent);
    n->setPosition(pos);
    auto* b = n->addComponent<Body>();
    b->setType(type);
    b->setMass(mass);
    n->addComponent<BoxCollider>()->setSize(size);
    return n;
  }
  // A collider without any body: static on its own.
  Node* wall(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
    Node* n = scene.createNode(name, parent);
    n->setPosition(pos);
    n->addComponent<BoxCollider>()->setSize(size);
    return n;
  }
  Node* ground(float top = 0) { return wall("ground", {0, top - 1}, {200, 2}); }

  static Body* body(Node* n) { return n->getComponent<Body>(); }
  static Recorder* record(Node* n) { return n->addComponent<Recorder>(); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      scene.runPhysicsSteps();
      physics.step();
    }
  }
  void endFrame() { scene.runDestroys(); }
};

}  // namespace physics_test
