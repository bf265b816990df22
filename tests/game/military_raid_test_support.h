#pragma once
// Shared by the military skill tests: the explosives fixture (one physics step a frame,
// pools, floors) with a game camera over (0, -15), and helpers that take actors from
// the pools and tap the world as a player does.
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "tests/game/explosives_test_support.h"

namespace military_test {

using namespace explosives_test;

struct MilitaryFixture : ExplosivesFixture {
  PoolManager* pm = nullptr;
  Camera* cam = nullptr;

  void SetUp() override {
    ExplosivesFixture::SetUp();
    input.setScreenSize(1280, 720);
    Node* rig = scene.createNode("CameraRig");
    rig->setActive(false);
    rig->setLocalPosition(Vec3(0, -15, -10));
    cam = scene.createNode("Main Camera", rig)->addComponent<Camera>();
    cam->orthographicSize = 20;
    cam->setScreenSize({1280, 720});
    rig->addComponent<CameraManager>();
    rig->setActive(true);
    pm = pools();
    frame();
  }

  // An actor of `name` from the pool, under the skill holder (still as the pool left it).
  template <class T>
  T* spawn(PrefabsSkillName name) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(name));
    EXPECT_NE(n, nullptr) << nameOf(name);
    if (!n) return nullptr;
    n->setParent(pm->skillObjHolder());
    return n->getComponent<T>();
  }

  // Active actors of class T under the skill holder.
  template <class T>
  std::vector<T*> live() {
    std::vector<T*> out;
    for (Node* c : pm->skillObjHolder()->children())
      if (T* a = c->activeSelf() ? c->getComponent<T>() : nullptr) out.push_back(a);
    return out;
  }

  // A quick tap at world point `p`.
  void tapWorld(Vec2 p) {
    const Vec2 s = cam->worldToScreen(p);
    input.injectTouchBegin(0, s);
    frame();
    input.injectTouchEnd(0, s);
    frame();
  }
};

}  // namespace military_test
