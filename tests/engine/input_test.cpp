// Touch table: phases across frames, pointer, deltas, y flip, desktop pinch, UI query, keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Runs against an 800 by 600 screen whose y axis points up, while SDL's points down, so a mouse y
// of 400 is expected back as 600 - 400 = 200. The helpers feed one event each through
// handleEvent(); the tests then call beginFrame() to see its effect.
struct InputFixture : ::testing::Test {
  Input input;
  void SetUp() override { input.setScreenSize(800, 600); }

  // SDL_Event is a union, so the coordinates must go into the member that matches the type. Any
  // type other than motion is sent as a left button event.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    input.handleEvent(e);
  }
  // nx and ny run from 0 to 1 across the window with y pointing down, as SDL reports fingers, not
  // in pixels.
  void finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    input.handleEvent(e);
  }
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    input.handleEvent(e);
  }
  TouchPhase phase(int i = 0) const { return input.touch(i).phase; }
};

}  // namespace

// A tap shorter than a frame must not get lost: the release is held back a frame, so game code
// that polls once per frame sees both the press and the release.
TEST_F(InputFixture, PressAndReleaseBetweenFramesGiveABeganFrameThenAnEndedFrame) {
  // Once injected, once through SDL mouse events.
  for (int source = 0; source < 2; ++source) {
    SCOPED_TRACE(source == 0 ? "injected" : "mouse");
    if (source == 0) {
      input.injectTouchBegin(0, {100, 200});
      input.injectTouchEnd(0, {100, 200});
    } else {
      // y is 400 here because the flip turns it into 200, which lets both sources share the
      // expectations below.
      mouse(SDL_MOUSEBUTTONDOWN, 100, 400);
      mouse(SDL_MOUSEBUTTONUP, 100, 400);
    }
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, (Vec2{100, 200}));
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_FALSE(input.pointerReleasedThisFrame());
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_FALSE(input.pointerPressedThisFrame());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    // The Ended touch stays in the table for one frame and is gone in the next.
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.pointerReleasedThisFrame());
  }
}

TEST_F(InputFixture, PointerPersistsAfterRelease) {
  input.injectTouchBegin(3, {10, 10});
  input.beginFrame();
  input.injectTouchMove(3, {50, 60});
  // Move and end arrive in the same frame. Ended wins over Moved, and the pointer keeps the
  // release position {70, 80}, not the {50, 60} of the move.
  input.injectTouchEnd(3, {70, 80});
  input.beginFrame();
  EXPECT_EQ(phase(), TouchPhase::Ended);
  for (int i = 0; i < 3; ++i) input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), (Vec2{70, 80}));
}

TEST_F(InputFixture, DeltaIsTheMovementSincePreviousFrame) {
  input.injectTouchBegin(0, {10, 10});
  input.injectTouchMove(0, {12, 10});  // before the Began frame: still Began, no delta
  input.beginFrame();
  EXPECT_EQ(phase(), TouchPhase::Began);
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{0, 0}));
  input.injectTouchMove(0, {15, 12});
  input.injectTouchMove(0, {20, 14});
  input.beginFrame();
  EXPECT_EQ(phase(), TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).position, (Vec2{20, 14}));
  // Counted from {12, 10}, the position the Began frame showed, not from the start: 20 - 12 = 8
  // and 14 - 10 = 4. The two queued moves merge into one delta.
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{8, 4}));
  EXPECT_EQ(input.touch(0).startPosition, (Vec2{10, 10}));
  input.beginFrame();
  EXPECT_EQ(phase(), TouchPhase::Stationary);
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{0, 0}));
  input.injectTouchEnd(0, {25, 14});
  input.beginFrame();
  EXPECT_EQ(phase(), TouchPhase::Ended);
  // The release carries its own position, so the last stretch still counts: 25 - 20 = 5.
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{5, 0}));
}

TEST_F(InputFixture, SdlCoordinatesAreFlippedToBottomLeft) {
  finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  // 0.25 x 800 = 200, and (1 - 0.25) x 600 = 450.
  EXPECT_EQ(input.touch(0).position, (Vec2{200, 450}));
  finger(SDL_FINGERUP, 42, 0.25f, 0.25f);
  input.beginFrame();
  mouse(SDL_MOUSEMOTION, 100, 50);  // a hovering mouse moves the pointer once nothing is down
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 550}));
  // High-DPI: window pixels are scaled to screen pixels.
  input.setWindowSize(400, 300);
  // The window is now half the screen size, so {100, 50} scales to {200, 100} before the flip
  // gives y = 600 - 100 = 500.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  input.beginFrame();
  EXPECT_EQ(input.touch(0).position, (Vec2{200, 500}));
}

TEST_F(InputFixture, TwoFingersGetSeparateIdsAndOrder) {
  finger(SDL_FINGERDOWN, 1000, 0.1f, 0.5f);
  finger(SDL_FINGERDOWN, 2000, 0.9f, 0.5f);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  // SDL's finger ids can be any number; the table hands out small ones in the order the fingers
  // went down.
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(1).fingerId, 1);
  finger(SDL_FINGERMOTION, 1000, 0.0f, 0.5f);
  finger(SDL_FINGERMOTION, 2000, 1.0f, 0.5f);
  input.beginFrame();
  // pinchDelta() is the ratio of the finger distance to that of the previous frame: from 80..720
  // (640 apart) to 0..800 (800 apart) gives 1.25.
  EXPECT_NEAR(input.pinchDelta(), 800.0f / 640.0f, 1e-4f);
  EXPECT_EQ(input.pinchCenter(), (Vec2{400, 300}));
  EXPECT_EQ(input.pointerPosition(), (Vec2{0, 300}));  // the first finger is the pointer
}

TEST_F(InputFixture, CtrlDragSynthesisesAMirroredSecondTouch) {
  key(SDL_KEYDOWN, SDLK_LCTRL);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 300);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).position, (Vec2{500, 300}));
  // The second touch is the first mirrored through the screen centre {400, 300}: 500 becomes 300.
  EXPECT_EQ(input.touch(1).position, (Vec2{300, 300}));
  // With no earlier distance to compare, the ratio is the neutral 1, so a zoom multiplied by it
  // doesn't jump.
  EXPECT_EQ(input.pinchDelta(), 1.0f);
  mouse(SDL_MOUSEMOTION, 600, 300);
  input.beginFrame();
  // The mirror moves to 200, so the distance grows from 200 to 400 while the centre stays put.
  EXPECT_NEAR(input.pinchDelta(), 2.0f, 1e-5f);
  EXPECT_EQ(input.pinchCenter(), (Vec2{400, 300}));
  EXPECT_EQ(input.pointerPosition(), (Vec2{600, 300}));
  mouse(SDL_MOUSEBUTTONUP, 600, 300);
  key(SDL_KEYUP, SDLK_LCTRL);
  input.beginFrame();
  EXPECT_EQ(phase(0), TouchPhase::Ended);
  EXPECT_EQ(phase(1), TouchPhase::Ended);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 300);  // without ctrl: one touch
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputFixture, WheelPinchesWithoutTouches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.preciseY = 2;
  input.handleEvent(e);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  // Notches multiply rather than add: two of them give the step squared. The factor lasts one
  // frame and then returns to 1.
  EXPECT_NEAR(input.pinchDelta(), Input::kWheelStep * Input::kWheelStep, 1e-5f);
  input.beginFrame();
  EXPECT_EQ(input.pinchDelta(), 1.0f);
}

TEST_F(InputFixture, OverUiQueryAndBeganOverUi) {
  input.setOverUiQuery([](Vec2 p) { return p.x < 100; });
  input.injectTouchBegin(0, {50, 50});
  input.beginFrame();
  EXPECT_TRUE(input.isPointerOverUi());
  input.injectTouchMove(0, {300, 50});
  input.beginFrame();
  EXPECT_FALSE(input.isPointerOverUi());
  // beganOverUi is fixed at the press (x = 50 is under 100) and stays true after the drag to 300,
  // while isPointerOverUi() follows the current position.
  EXPECT_TRUE(input.touch(0).beganOverUi);
}

TEST_F(InputFixture, KeyPressedOnlyInTheNextFrame) {
  key(SDL_KEYDOWN, SDLK_F11);
  // Key events also wait for beginFrame(). No key-up is sent later, so the last check shows that a
  // held key counts as pressed for one frame.
  EXPECT_FALSE(input.keyPressedThisFrame(SDLK_F11));
  input.beginFrame();
  EXPECT_TRUE(input.keyPressedThisFrame(SDLK_F11));
  EXPECT_TRUE(input.keyDown(SDLK_F11));
  input.beginFrame();
  EXPECT_FALSE(input.keyPressedThisFrame(SDLK_F11));
}

TEST_F(InputFixture, CancelAllTakesTheInputAtOnceFocusLossNextFrame) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  input.beginFrame();
  mouse(SDL_MOUSEMOTION, 30, 10);
  input.cancelAll();  // an overlay takes this frame's touch and drops the queued motion
  // No beginFrame() comes between, so cancelAll() acts on the current frame's table; the focus
  // loss below goes through the event queue and shows a frame later.
  EXPECT_EQ(phase(), TouchPhase::Cancelled);
  EXPECT_FALSE(input.pointerDown());
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  mouse(SDL_MOUSEBUTTONUP, 30, 10);  // the release of a cancelled press is no release
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerReleasedThisFrame());

  finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  input.beginFrame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handleEvent(e);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Cancelled);
  // A cancelled touch must not look like a release, or losing focus would trigger whatever lies
  // under the finger.
  EXPECT_FALSE(input.pointerReleasedThisFrame());
}
