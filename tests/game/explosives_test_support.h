#pragma once
// Shared by the explosives tests: the engine fixture's frame, of exactly one physics step;
// builders for world objects, static floors and the pool manager (with the holder nodes
// it looks up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/BombBase.h"
#include "game/ui/MenuPanelManager.h"
#include "game/world/ObjectBase.h"
#include "tests/game/engine_fixture.h"

namespace explosives_test {

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;

struct ExplosivesFixture : game_test::EngineFixture {
  Restore<bool> effects{MenuPanelManager::effectIsOn, true};
  Restore<int> explodeLayer{BombBase::explodeLayerByPos, 0};
  Restore<bool> cameraPosTaken{BombBase::isGetCameraPos, false};
  Restore<float> cameraZ{BombBase::cameraZPos, 0};

  void SetUp() override { engine::random().seed(20240611); }

  // One frame of the loop with one fixed physics step (0.02 s of game time).
  void frame() { EngineFixture::frame(Time::kFixedStep); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += Time::kFixedStep) frame();
  }

  // A weightless world object (its own body, one box collider) on `layer`.
  Node* object(const std::string& name, Vec2 pos, const char* layer = "building1", float health = 1000) {
    Node* n = scene.createNode(name);
    n->setActive(false);
    n->setLayer(Layers::nameToLayer(layer));
    n->setLocalPosition(pos);
    auto* body = n->addComponent<Body>();
    body->setMass(2);
    body->setGravityScale(0);
    n->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    n->addComponent<ObjectBase>()->maxHealth = health;
    n->setActive(true);
    return n;
  }

  // A static box whose top edge is at `top`.
  Node* floor(float top, const char* layer = "ground", const std::string& tag = "ground") {
    Node* n = scene.createNode("floor");
    n->setActive(false);
    n->setLayer(Layers::nameToLayer(layer));
    n->setTag(tag);
    n->setLocalPosition(Vec2{0, top - 1});
    n->addComponent<Body>()->setType(BodyType::Static);
    n->addComponent<BoxCollider>()->setSize({200, 2});
    n->setActive(true);
    return n;
  }

  PoolManager* pools() {
    Node* root = scene.createNode("PoolManager");
    root->setActive(false);
    for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"}) scene.createNode(holder, root);
    auto* pm = root->addComponent<PoolManager>();
    root->setActive(true);
    return pm;
  }

  // Active children of `holder` whose template is `path` (instances keep the root name).
  static std::vector<Node*> activeNamed(Node* holder, const std::string& name) {
    std::vector<Node*> out;
    for (Node* c : holder->children())
      if (c->activeSelf() && c->name() == name) out.push_back(c);
    return out;
  }

  static ObjectBase* base(Node* n) { return n->getComponent<ObjectBase>(); }
  static Vec2 velocity(Node* n) { return n->getComponent<Body>()->velocity(); }
};

}  // namespace explosives_test
