#pragma once
// Shared by the military skill tests: the explosives fixture with the pool manager, actors
// taken from their pools, static walls, a camera manager and one-finger drags.
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "tests/game/explosives_test_support.h"

namespace military_test {

using namespace explosives_test;

struct MilitaryTest : ExplosivesFixture {
  PoolManager* pm = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }
  Node* spawn(PrefabsSkillName name, Vec2 at, float rotation = 0) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(name));
    EXPECT_NE(n, nullptr) << nameOf(name);
    if (!n) return nullptr;
    n->setPosition(Vec3(at, 0));
    n->setRotation(rotation);
    n->setActive(true);
    n->setParent(pm->skillObjHolder());
    return n;
  }
  // A static wall of `thickness` whose left face is at x.
  Node* wall(float x, float thickness, const char* layer = "building1") {
    Node* n = object("wall", {x + thickness / 2, 0}, layer);
    n->getComponent<Body>()->setType(BodyType::Static);
    n->getComponent<BoxCollider>()->setSize({thickness, 20});
    return n;
  }
  std::vector<Node*> live(const char* name) { return activeNamed(pm->skillObjHolder(), name); }
  // A camera manager over a 1280 x 720 screen: the view is 40 high about (0, 0), its
  // edges x = -35.56 and 35.56, y = 20.
  Camera* camera() {
    input.setScreenSize(1280, 720);
    Node* rig = scene.createNode("CameraRig");
    rig->setActive(false);
    rig->setLocalPosition(Vec3(0, 0, -10));
    auto* cam = scene.createNode("Main Camera", rig)->addComponent<Camera>();
    cam->orthographicSize = 20;
    cam->setScreenSize({1280, 720});
    rig->addComponent<CameraManager>();
    rig->setActive(true);
    return cam;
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


}  // namespace military_test
