// CameraMove: pinch and wheel zoom, one-finger pan with its speed ramp and zoom factor,
// hold-to-drag, and clamping to the borders.
#include <SDL.h>

#include "camera_test_support.h"

using namespace camera_test;

namespace {

struct MoveFixture : CameraFixture {
  // Two touches at distance `from`, then `to`, about the screen centre; one frame each.
  void pinch(float from, float to) {
    Vec2 c{910, 540};
    input.injectTouchBegin(1, c - Vec2{from * 0.5f, 0});
    input.injectTouchBegin(2, c + Vec2{from * 0.5f, 0});
    frame();
    input.injectTouchMove(1, c - Vec2{to * 0.5f, 0});
    input.injectTouchMove(2, c + Vec2{to * 0.5f, 0});
    frame();
    input.injectTouchEnd(1, c - Vec2{to * 0.5f, 0});
    input.injectTouchEnd(2, c + Vec2{to * 0.5f, 0});
    frame();
    frame();
  }
  // One finger down at `from`, then `frames` frames each moving it by `step` pixels.
  void drag(Vec2 from, Vec2 step, int frames) {
    input.injectTouchBegin(1, from);
    frame();
    for (int i = 1; i <= frames; ++i) {
      input.injectTouchMove(1, from + step * float(i));
      frame();
    }
  }
  void release() {
    input.injectTouchEnd(1, input.pointerPosition());
    frame();
    frame();
  }
};

TEST_F(MoveFixture, PinchZoomsBySixAndAHalfPerHundredPixelsWithinTheLimitsEvenWhenPanningIsBlocked) {
  ASSERT_TRUE(move->blockCameraMove);  // as while the menu shows
  pinch(200, 300);                     // spread by 100 pixels: zoom in
  EXPECT_NEAR(cam->orthographicSize, 33.5f, 1e-4);
  EXPECT_NEAR(move->cameraSize, 33.5f, 1e-4);
  EXPECT_NEAR(CameraManager::cameraHalfWidth, 33.5f * kAspect, 1e-3);
  pinch(300, 200);
  EXPECT_NEAR(cam->orthographicSize, 40, 1e-4);
  pinch(100, 1500);
  EXPECT_FLOAT_EQ(cam->orthographicSize, CameraMove::MIN_CAMERA_SIZE);
  pinch(1500, 100);
  pinch(1500, 100);
  EXPECT_FLOAT_EQ(cam->orthographicSize, CameraMove::MAX_CAMERA_SIZE);
  // At size 45 the vertical range [-45 + 45, 45 - 45] pins the view at y = 0.
  EXPECT_NEAR(rigPos().y, 0, 1e-4);

  // The one-finger drag does nothing while blocked.
  Vec2 before = rigPos();
  drag({900, 500}, {20, 10}, 10);
  EXPECT_EQ(rigPos(), before);
  EXPECT_FLOAT_EQ(move->dragSpeed, move->minMaxDragSpeed.x);
}

TEST_F(MoveFixture, WheelZoomsThroughThePinchStepAboutThePointer) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 1500;
  e.motion.y = 200;  // window y down: screen y 880
  input.handleEvent(e);
  frame();
  Vec2 screen = input.pointerPosition();
  ASSERT_EQ(screen, Vec2(1500, 880));
  Vec2 under = cam->screenToWorld(screen);

  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  input.handleEvent(e);
  frame();
  // One notch is a pinch spreading 540 pixels by 10 %: 54 pixels, 3.51 smaller.
  EXPECT_NEAR(cam->orthographicSize, 40 - 54 * 0.065f, 1e-3);
  EXPECT_NEAR(move->cameraSize, cam->orthographicSize, 1e-6);
  Vec2 now = cam->screenToWorld(screen);
  EXPECT_NEAR(now.x, under.x, 1e-3);
  EXPECT_NEAR(now.y, under.y, 1e-3);
}

struct PanCase {
  float size;
  float zoomFactor;  // 45 / size x 0.6
};

TEST_F(MoveFixture, PanFollowsTheFingerWithARampingSpeedScaledByTheZoom) {
  move->blockCameraMove = false;
  const PanCase cases[] = {{45, 0.6f}, {40, 0.675f}, {20, 1.35f}};
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.size);
    CameraManager::SetCameraOthographicSize(c.size);
    move->cameraSize = c.size;
    rig->setPosition(Vec2(0, 0));
    // Finger right by 10 px per frame: the view moves left.
    drag({600, 540}, {10, 0}, 1);
    float speed = 0.5f + kDt * 4 * 3;
    EXPECT_NEAR(move->dragSpeed, speed, 1e-5);
    EXPECT_NEAR(rigPos().x, -10 * speed * c.zoomFactor * kDt, 1e-5);
    EXPECT_NEAR(rigPos().y, 0, 1e-6);
    release();
  }

  // The speed ramps from 0.5 to 4.5 in a third of a second of movement (20 frames)...
  CameraManager::SetCameraOthographicSize(40);
  move->cameraSize = 40;
  drag({600, 540}, {-10, 0}, 19);
  EXPECT_LT(move->dragSpeed, 4.45f);
  input.injectTouchMove(1, input.pointerPosition() + Vec2{-10, 0});
  frame();
  EXPECT_NEAR(move->dragSpeed, 4.5f, 1e-4);
  // ... while the view moved right all along; moves with |v|^2 <= 5 do not count.
  Vec2 p = rigPos();
  EXPECT_GT(p.x, 0.5f);
  input.injectTouchMove(1, input.pointerPosition() + Vec2{1, -2});
  frame();
  EXPECT_EQ(rigPos(), p);
  // ... and starts again from 0.5 for the next drag.
  release();
  EXPECT_FLOAT_EQ(move->dragSpeed, 0.5f);
}

TEST_F(MoveFixture, AfterAMapResetThePanSpeedFollowsTheRestoredZoom) {
  move->blockCameraMove = false;
  pinch(400, 700);  // zoomed in to size 20.5
  ASSERT_NEAR(move->cameraSize, 20.5f, 1e-3);
  // The map-load steps that restore the starting zoom.
  manager->ResetCamera();
  move->SetLimitCamera();
  ASSERT_FLOAT_EQ(cam->orthographicSize, 40);
  const float x0 = rigPos().x;
  drag({600, 540}, {10, 0}, 1);
  const float speed = 0.5f + kDt * 4 * 3;
  EXPECT_NEAR(rigPos().x - x0, -10 * speed * (45.0f / 40) * 0.6f * kDt, 1e-5);
  release();
}

TEST_F(MoveFixture, HoldToDragPansOnlyAfterTheFingerRested) {
  move->blockCameraMove = false;
  move->holdToDragCamera = true;
  rig->setPosition(Vec2(0, 0));

  // A flick: 20 px within the first 0.085 s. The touch belongs to the skill for good.
  drag({600, 540}, {20, 0}, 15);
  EXPECT_TRUE(move->cantDragCameraOnThisTouch);
  EXPECT_FALSE(move->canDragCamera);
  EXPECT_EQ(rigPos(), Vec2(0, 0));
  release();

  // Held still for 0.1 s (5 frames are not yet 0.085 s), then moved: it pans.
  input.injectTouchBegin(1, {600, 540});
  frame();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(move->canDragCamera);
  frame();
  EXPECT_TRUE(move->canDragCamera);
  EXPECT_EQ(rigPos(), Vec2(0, 0));
  for (int i = 1; i <= 5; ++i) {
    input.injectTouchMove(1, Vec2{600, 540} + Vec2{10, 0} * float(i));
    frame();
  }
  EXPECT_LT(rigPos().x, -0.1f);
  release();

  // A slow creep of 0.5 px per frame stays within 5 px by the deadline: it may pan.
  drag({600, 540}, {0.5f, 0}, 8);
  EXPECT_TRUE(move->canDragCamera);
  EXPECT_FALSE(move->cantDragCameraOnThisTouch);
  release();
}

struct ClampCase {
  Vec2 in, out;
};

TEST_F(MoveFixture, ClampKeepsTheViewInsideTheBordersAndTheVerticalRange) {
  const float hw = 40 * kAspect;  // 67.4
  MapManager::leftBorderPos = {-100, 0};
  MapManager::rightBorderPos = {100, 0};
  const ClampCase wide[] = {
      {{0, 0}, {0, 0}},
      {{-50, 20}, {-100 + hw, 5}},
      {{50, -20}, {100 - hw, -5}},
  };
  for (const ClampCase& c : wide) {
    rig->setPosition(c.in);
    move->ClampCameraPosition();
    EXPECT_NEAR(rigPos().x, c.out.x, 1e-4) << c.in.x;
    EXPECT_NEAR(rigPos().y, c.out.y, 1e-4) << c.in.y;
    EXPECT_FLOAT_EQ(rig->position().z, -10);
  }
  // A map narrower than the view: below the lower bound gives it, anything else the upper.
  MapManager::leftBorderPos = {-10, 0};
  MapManager::rightBorderPos = {10, 0};
  const ClampCase narrow[] = {
      {{0, 0}, {-10 + hw, 0}},
      {{100, 0}, {10 - hw, 0}},
  };
  for (const ClampCase& c : narrow) {
    rig->setPosition(c.in);
    move->ClampCameraPosition();
    EXPECT_NEAR(rigPos().x, c.out.x, 1e-4) << c.in.x;
  }

  MapManager::leftBorderPos = {-300, 0};
  MapManager::rightBorderPos = {300, 0};
  rig->setPosition(Vec2(120, 3));
  move->SetCameraToLeftEdge();
  EXPECT_NEAR(rigPos().x, -300 + hw, 1e-4);
  EXPECT_NEAR(rigPos().y, -5, 1e-5);  // the bottom of the vertical range
}

}  // namespace
