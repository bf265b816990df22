#pragma once
// Shared by the military skill tests: the explosives fixture (one physics step a frame,
// pools, floors) with actors taken from their pools, static walls, a game camera on
// demand, and a tap or a one-finger drag as a player does them.
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "tests/game/explosives_test_support.h"

namespace military_test {

using namespace explosives_test;

struct MilitaryFixture : ExplosivesFixture {
  PoolManager* pm = nullptr;
  Camera* cam = nullptr;  // set by camera()

  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }

  // An actor of `name` from the pool, under the skill holder (still as the pool left it).
  template <class T>
  T* spawn(PrefabsSkillName name) {
    Node* n = fromPool(name);
    if (!n) return nullptr;
    n->setParent(pm->skillObjHolder());
    return n->getComponent<T>();
  }
  // The same, placed at `at` and switched on.
  Node* spawn(PrefabsSkillName name, Vec2 at, float rotation = 0) {
    Node* n = fromPool(name);
    if (!n) return nullptr;
    n->setPosition(Vec3(at, 0));
    n->setRotation(rotation);
    n->setActive(true);
    n->setParent(pm->skillObjHolder());
    return n;
  }
  Node* fromPool(PrefabsSkillName name) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(name));
    EXPECT_NE(n, nullptr) << nameOf(name);
    return n;
  }

  // Active actors under the skill holder: of template `name`, or of class T.
  std::vector<Node*> live(const char* name) { return activeNamed(pm->skillObjHolder(), name); }
  template <class T>
  std::vector<T*> live() {
    std::vector<T*> out;
    for (Node* c : pm->skillObjHolder()->children())
      if (T* a = c->activeSelf() ? c->getComponent<T>() : nullptr) out.push_back(a);
    return out;
  }

  // A static wall of `thickness` whose left face is at x.
  Node* wall(float x, float thickness, const char* layer = "building1") {
    Node* n = object("wall", {x + thickness / 2, 0}, layer);
    n->getComponent<Body>()->setType(BodyType::Static);
    n->getComponent<BoxCollider>()->setSize({thickness, 20});
    return n;
  }

  // A camera manager over a 1280 x 720 screen: the view is 40 high about `centre`, its
  // edges 35.56 left and right of it and 20 above and below.
  Camera* camera(Vec2 centre = {0, 0}) {
    input.setScreenSize(1280, 720);
    Node* rig = scene.createNode("CameraRig");
    rig->setActive(false);
    rig->setLocalPosition(Vec3(centre, -10));
    cam = scene.createNode("Main Camera", rig)->addComponent<Camera>();
    cam->orthographicSize = 20;
    cam->setScreenSize({1280, 720});
    rig->addComponent<CameraManager>();
    rig->setActive(true);
    return cam;
  }

  // A quick tap at world point `p` (through the camera).
  void tapWorld(Vec2 p) {
    const Vec2 s = cam->worldToScreen(p);
    input.injectTouchBegin(0, s);
    frame();
    input.injectTouchEnd(0, s);
    frame();
  }
  // A one-finger drag in screen pixels: down, `moves` moves of one frame each, up.
  void drag(Vec2 from, Vec2 to, int moves = 10) {
    input.injectTouchBegin(1, from);
    frame();
    for (int i = 1; i <= moves; ++i) {
      input.injectTouchMove(1, Vec2::lerp(from, to, static_cast<float>(i) / moves));
      frame();
    }
    input.injectTouchEnd(1, to);
    frame();
  }
};

// The raids' tests: the camera over (0, -15) from the start.
struct RaidFixture : MilitaryFixture {
  void SetUp() override {
    MilitaryFixture::SetUp();
    camera({0, -15});
    frame();
  }
};

}  // namespace military_test
