// Camera maths in the game's screen pixels (origin bottom-left, y up).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {
// Checks the camera's conversions between screen pixels and world units, its viewport rectangle
// and the view shift caused by tilting its node. Every test starts from the same camera at (10,
// 4), ten units in front of the z = 0 plane, with a 1600 by 800 screen. Tests then change the
// viewport or rotation and compare results with values worked out by hand.
struct CameraFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  Camera* cam = nullptr;
  void SetUp() override {
    Node* n = scene.createNode("Main Camera");
    n->setLocalPosition(Vec3(10, 4, -10));
    cam = n->addComponent<Camera>();
    // This is half the view's height: 40 units over 800 pixels is 20 pixels per unit. At aspect 2
    // the view is 80 wide, so it spans x -30 to 50 and y -16 to 24.
    cam->orthographicSize = 20;
    cam->setScreenSize({1600, 800});
  }
};
}  // namespace

TEST_F(CameraFixture, ScreenEdgesMapToTheViewEdges) {
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  struct Case {
    Vec2 screen, world;
  } cases[] = {
      {{800, 400}, {10, 4}},     // centre
      {{800, 800}, {10, 24}},    // top-centre (w/2, h): the view's top edge
      {{0, 400}, {-30, 4}},      // left-middle
      {{0, 0}, {-30, -16}},      // bottom-left corner
      {{1600, 800}, {50, 24}},   // top-right corner
  };
  for (const Case& c : cases) {
    Vec2 w = cam->screenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-3f) << c.screen.x << "," << c.screen.y;
    Vec2 s = cam->worldToScreen(c.world);
    // The tolerance is wider than for world units because each unit covers 20 pixels, which
    // magnifies rounding errors.
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
  }
  EXPECT_NEAR(cam->viewMax().y, 24, 1e-3f);
  EXPECT_NEAR(cam->viewMin().x, -30, 1e-3f);
}

TEST_F(CameraFixture, RoundTripAndPixelRect) {
  // Viewport values are fractions of the screen: x is 0.25 * 1600 = 400 and y is 0.5 * 800 = 400.
  cam->viewportPosition = {0.25f, 0.5f};
  cam->viewportSize = {0.5f, 0.5f};
  RectPx r = cam->pixelRect();
  EXPECT_FLOAT_EQ(r.x, 400);
  EXPECT_FLOAT_EQ(r.y, 400);
  EXPECT_FLOAT_EQ(r.w, 800);
  EXPECT_FLOAT_EQ(r.h, 400);
  EXPECT_TRUE(r.contains({400, 400}));
  // The left and bottom edges belong to the rectangle, but the right edge at 400 + 800 = 1200 does
  // not.
  EXPECT_FALSE(r.contains({1200, 500})) << "right edge is outside";
  for (Vec2 w : {Vec2{0, 0}, Vec2{-123.5f, 77.25f}, Vec2{10, 4}}) {
    Vec2 back = cam->screenToWorld(cam->worldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-3f);
    EXPECT_NEAR(back.y, w.y, 1e-3f);
  }
  // The rectangle starts at y = 400 and is 400 high, so its centre is 600.
  EXPECT_NEAR(cam->worldToScreen({10, 4}).y, 600, 1e-3f) << "view centre at the rect's centre";
}

TEST_F(CameraFixture, ShakeRotationShiftsTheView) {
  // x rotation: vertical shift; y rotation: horizontal; d = 10 units.
  cam->node()->setLocalEuler({2, 0, 0});
  // Tilting by 2 degrees gives -10 * tan(2°), about -0.35 units; the turn of -3 degrees below
  // gives about -0.52 in x.
  Vec2 off = cam->shakeOffset();
  EXPECT_NEAR(off.x, 0, 1e-5f);
  EXPECT_NEAR(off.y, -10 * std::tan(2 * kDeg2Rad), 1e-4f);
  cam->node()->setLocalEuler({0, -3, 0});
  off = cam->shakeOffset();
  EXPECT_NEAR(off.x, 10 * std::tan(-3 * kDeg2Rad), 1e-4f);
  EXPECT_NEAR(off.y, 0, 1e-5f);
  // Screen to world uses the shaken view.
  Vec2 w = cam->screenToWorld({800, 400});
  EXPECT_NEAR(w.x, 10 + off.x, 1e-4f);
  cam->node()->setLocalEuler({0, 0, 0});
  EXPECT_EQ(cam->shakeOffset(), Vec2{});
}
