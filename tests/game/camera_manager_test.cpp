// CameraManager: the recorded start state and edge queries, reset, the shake table and
// its state machine, the map-load steps, and taps on machines.
#include <cmath>
#include <functional>

#include "camera_test_support.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/IClickableToTurnOnBlock.h"

using namespace camera_test;

namespace {

TEST_F(CameraFixture, RecordsTheStartStateAndAnswersEdgeQueries) {
  EXPECT_EQ(cam->screenSize(), Vec2(1820, 1080));
  EXPECT_EQ(manager->cameraT(), cam->node());
  EXPECT_EQ(CameraManager::mainCam.get(), cam);
  EXPECT_FLOAT_EQ(manager->originalCameraSize, 40);
  EXPECT_FLOAT_EQ(CameraManager::cameraHalfHeight, 40);
  EXPECT_NEAR(CameraManager::cameraHalfWidth, 40 * kAspect, 1e-3);
  // Holder at (0, 5): the view spans y -35 ... 45.
  EXPECT_NEAR(manager->originalCameraTopPos.x, 0, 1e-4);
  EXPECT_NEAR(manager->originalCameraTopPos.y, 45, 1e-4);
  EXPECT_NEAR(manager->originalCameraBottomPos.y, -45, 1e-4);
  EXPECT_NEAR(manager->originalCameraLeftPos.x, -40 * kAspect, 1e-3);
  EXPECT_NEAR(manager->originalCameraLeftPos.y, 5, 1e-4);
  EXPECT_FLOAT_EQ(move->originalTopYPos, 45);
  EXPECT_FLOAT_EQ(move->originalBottomYPos, -45);
  EXPECT_FLOAT_EQ(move->cameraSize, 40);
  EXPECT_EQ(CameraManager::mechanicLayer, Layers::mask({"building2"}));

  // Zoomed in and moved: the current edges follow the zoom, the ...ButOriginalSize ones
  // keep the starting extent around the camera.
  CameraManager::SetCameraOthographicSize(20);
  rig->setPosition(Vec2(30, 2));
  EXPECT_NEAR(manager->GetCameraTopEdgePos().y, 22, 1e-3);
  EXPECT_NEAR(manager->GetCameraLeftEdgePos().x, 30 - 20 * kAspect, 1e-3);
  Vec2 top = manager->GetTopPosButOriginalSize(), left = manager->GetLeftPosButOriginalSize(),
       right = manager->GetRightPosButOriginalSize();
  EXPECT_NEAR(top.x, 30, 1e-4);
  EXPECT_NEAR(top.y, 47, 1e-4);
  EXPECT_NEAR(left.x, 30 - 40 * kAspect, 1e-3);
  EXPECT_NEAR(left.y, 2, 1e-4);
  EXPECT_NEAR(right.x, 30 + 40 * kAspect, 1e-3);

  EXPECT_TRUE(manager->CheckPointIsOverCamera({0, 0}));
  EXPECT_TRUE(manager->CheckPointIsOverCamera({1819.5f, 1079.5f}));
  EXPECT_FALSE(manager->CheckPointIsOverCamera({1820, 500}));
  EXPECT_FALSE(manager->CheckPointIsOverCamera({-1, 500}));

  // A second recording does nothing.
  manager->SaveOriginalCameraPos();
  EXPECT_FLOAT_EQ(manager->originalCameraSize, 40);
}

TEST_F(CameraFixture, MapLoadStepsResetAndPlaceTheCameraAtTheLeftBorder) {
  move->blockCameraMove = true;
  CameraManager::SetCameraOthographicSize(20);
  rig->setPosition(Vec2(30, 2));
  manager->ShakeByAtomBomb();
  frame(0.1f);
  ASSERT_NE(cam->node()->localEuler(), Vec3());

  // The game manager's after-frame steps of a map load.
  MapManager::leftBorderPos = {-120, 5};
  MapManager::rightBorderPos = {400, 5};
  manager->SaveOriginalCameraPos();
  manager->ResetCamera();
  EXPECT_FALSE(manager->isCameraShaking || manager->isCameraShakingHard);
  EXPECT_EQ(activeTweens(), 0u);
  EXPECT_EQ(cam->node()->localEuler(), Vec3());
  EXPECT_EQ(cam->node()->localPosition(), Vec3());
  EXPECT_FLOAT_EQ(cam->orthographicSize, 40);
  EXPECT_EQ(rig->position(), Vec3(0, 5, -10));
  EXPECT_NEAR(CameraManager::cameraHalfWidth, 40 * kAspect, 1e-3);
  EXPECT_NEAR(manager->GetCameraTopEdgePos().y, 45, 1e-4);
  EXPECT_NEAR(manager->GetCameraLeftEdgePos().x, -40 * kAspect, 1e-3);
  move->SetLimitCamera();
  move->blockCameraMove = false;
  move->SetCameraToLeftEdge();
  // At the bottom of the vertical range (-45 + 40): the ground line (-30.88) shows
  // above the skill bar, whose top is below 16 % of the screen's height at any UI
  // scale and aspect.
  EXPECT_EQ(rig->position(), Vec3(-120 + 40 * kAspect, -5, -10));
  EXPECT_GT(cam->worldToScreen({0, -30.88f}).y / cam->screenSize().y, 0.16f);

  // Screen points convert through the game camera.
  Vec2 w = CameraManager::ScreenToWorld({910, 540});
  EXPECT_NEAR(w.x, rig->position2().x, 1e-3);
  EXPECT_NEAR(w.y, -5, 1e-3);
}

// ---- shakes ----

struct ShakeCase {
  const char* name;
  std::function<void(CameraManager&)> start;
  float angle, duration;
  bool hard;
};

TEST_F(CameraFixture, EveryShakePunchesByItsAngleForItsDurationAndEndsUnshaken) {
  const ShakeCase cases[] = {
      {"BombingB29", [](CameraManager& m) { m.ShakeByBombingB29(); }, 2, 0.4f, false},
      {"TimeBomb", [](CameraManager& m) { m.ShakeByTimeBomb(); }, 3, 0.19f, false},
      {"CruiseMissile", [](CameraManager& m) { m.ShakeByCruiseMissile(); }, 1.6f, 0.7f, false},
      {"ArtilleryMissile", [](CameraManager& m) { m.ShakeByArtilleryMissile(); }, 1.6f, 0.4f, false},
      {"GBU_57Bomb", [](CameraManager& m) { m.ShakeByGBU_57Bomb(); }, 2, 0.6f, false},
      {"Thunder", [](CameraManager& m) { m.ShakeByThunder(); }, 2.4f, 0.29f, false},
      {"Hard", [](CameraManager& m) { m.ShakeHard(); }, 2.5f, 0.5f, false},
      {"AtomBomb", [](CameraManager& m) { m.ShakeByAtomBomb(); }, 4, 3, true},
      {"Earthquake", [](CameraManager& m) { m.ShakeByEarthquake(1.5f); }, 4, 1.5f, true},
  };
  Node* t = cam->node();
  const float step = 0.002f;
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ResetCamera();
    c.start(*manager);
    bool& flag = c.hard ? manager->isCameraShakingHard : manager->isCameraShaking;
    ASSERT_TRUE(flag);
    EXPECT_FALSE(c.hard ? manager->isCameraShaking : manager->isCameraShakingHard);
    float elapsed = 0, maxX = 0, maxY = 0, minX = 0;
    while (flag && elapsed < c.duration + 1) {
      frame(step);
      elapsed += step;
      Vec3 e = t->localEuler();
      maxX = std::max(maxX, e.x);
      maxY = std::max(maxY, e.y);
      minX = std::min(minX, e.x);
      EXPECT_EQ(e.z, 0);
    }
    EXPECT_NEAR(elapsed, c.duration, 2 * step);
    EXPECT_NEAR(maxX, c.angle, c.angle * 0.01f);
    EXPECT_NEAR(maxY, c.angle, c.angle * 0.01f);
    if (std::string(c.name) == "Thunder") {
      EXPECT_LT(minX, -c.angle);  // elasticity 3: the backswing is the larger
    }
    EXPECT_EQ(t->localEuler(), Vec3());
    EXPECT_EQ(activeTweens(), 0u);
  }
}

TEST_F(CameraFixture, HardShakesOverrideNormalOnesAndRefuseTheirOwnKind) {
  Node* t = cam->node();
  manager->ShakeByCruiseMissile();
  frame(0.05f);
  manager->ShakeByBombingB29();  // refused: a normal shake runs
  EXPECT_EQ(activeTweens(), 1u);

  manager->ShakeByAtomBomb();  // cancels the cruise-missile shake
  EXPECT_FALSE(manager->isCameraShaking);
  EXPECT_TRUE(manager->isCameraShakingHard);
  EXPECT_EQ(t->localEuler(), Vec3());
  EXPECT_EQ(activeTweens(), 1u);

  frame(0.5f);
  manager->ShakeByCruiseMissile();  // refused during a hard shake
  manager->ShakeByAtomBomb();       // refused: a hard shake runs
  EXPECT_FALSE(manager->isCameraShaking);
  EXPECT_EQ(activeTweens(), 1u);

  // An earthquake replaces the running atom shake: it ends after its own 1 s.
  manager->ShakeByEarthquake(1);
  EXPECT_TRUE(manager->isCameraShakingHard);
  EXPECT_EQ(activeTweens(), 1u);
  for (int i = 0; i < 55; ++i) frame(0.02f);
  EXPECT_FALSE(manager->isCameraShakingHard);
  EXPECT_EQ(activeTweens(), 0u);

  // Idle again: a normal shake runs.
  manager->ShakeByGBU_57Bomb();
  EXPECT_TRUE(manager->isCameraShaking);
}

// ---- taps on machines ----

struct Lamp : Component, IClickableToTurnOnBlock {
  int clicks = 0;
  void ClickOn() override { ++clicks; }
};

struct TapFixture : CameraFixture {
  // A 1 x 1 box collider at `pos` on `layer`, optionally a lamp.
  Node* box(Vec2 pos, const char* layer, bool clickable) {
    Node* n = scene.createNode("box");
    n->setActive(false);
    n->setLayer(Layers::nameToLayer(layer));
    n->setPosition(pos);
    n->addComponent<BoxCollider>()->setSize({1, 1});
    if (clickable) n->addComponent<Lamp>();
    n->setActive(true);
    return n;
  }
  // A tap held for a few frames at a world point.
  void tapWorld(Vec2 world) {
    Vec2 s = cam->worldToScreen(world);
    input.injectTouchBegin(1, s);
    for (int i = 0; i < 4; ++i) frame();
    input.injectTouchEnd(1, s);
    frame();
    frame();
  }
};

TEST_F(TapFixture, ATapNearAMachineSwitchesItOnceWhenNoTagIsOpenAndNotOverUi) {
  ASSERT_GE(Layers::nameToLayer("building2"), 0);
  Node* lamp = box({10, 0}, "building2", true);
  Lamp* l = lamp->getComponent<Lamp>();
  bool& tagsClosed = TagSkillManager::isCloseAllTag;
  Node* ui = leftPanel(kScreenWidth);
  ui->setActive(false);

  tapWorld({10.9f, 0});  // 0.4 from its edge
  EXPECT_EQ(l->clicks, 1);
  tapWorld({11.2f, 0});  // 0.7 away
  EXPECT_EQ(l->clicks, 1);

  tagsClosed = false;
  tapWorld({10, 0});
  EXPECT_EQ(l->clicks, 1);
  tagsClosed = true;

  ui->setActive(true);  // over the UI
  tapWorld({10, 0});
  EXPECT_EQ(l->clicks, 1);
  ui->setActive(false);

  // A plain block found first does not hide the machine behind it.
  box({10, 0.2f}, "building2", false);
  tapWorld({10, 0});
  EXPECT_EQ(l->clicks, 2);

  // Two fingers are not a tap.
  Vec2 s = cam->worldToScreen({10, 0});
  input.injectTouchBegin(1, s);
  input.injectTouchBegin(2, s + Vec2{300, 0});
  frame();
  EXPECT_EQ(l->clicks, 2);
}

TEST_F(TapFixture, MachinesOffTheMechanicLayerAreNotSwitched) {
  Lamp* l = box({10, 0}, "building1", true)->getComponent<Lamp>();
  tapWorld({10, 0});
  EXPECT_EQ(l->clicks, 0);
}

}  // namespace
