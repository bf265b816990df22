#pragma once
// Moves the camera rig from touch input, each frame:
//   - two touches pinch-zoom the view (size 20 ... 45), even while panning is blocked;
//   - one touch pans it (the map follows the finger), with a speed that ramps from 0.5
//     to 4.5 during a drag and scales with the zoom; in hold-to-drag mode a touch pans
//     only after resting for TIME_TO_DRAG_CAMERA within THRESHOLD_TO_BEGIN_DRAG_CAMERA
//     pixels, and a touch that moved earlier is left to the skill;
//   - on a desktop the mouse wheel (and two trackpad fingers) zoom through the same
//     pinch step, about the pointer; a left drag is the one-touch pan.
// Every move is clamped to the map borders (MapManager) and to the vertical range set
// by SetLimitCamera. The component sits on the rig node, whose position is the view's
// centre.
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "game/core/BaseSingleton.h"

namespace Dovrel::Kestrune {

class CameraMove : public BaseSingleton<CameraMove> {
 public:
  static constexpr float MIN_CAMERA_SIZE = 20;
  static constexpr float MAX_CAMERA_SIZE = 45;
  static inline float TIME_TO_DRAG_CAMERA = 0.085f;
  static inline float THRESHOLD_TO_BEGIN_DRAG_CAMERA = 5;
  // Size change per pixel of finger distance change.
  static constexpr float kPinchSizePerPixel = 0.065f;
  // A wheel notch counts as a pinch of this share of the screen height.
  static constexpr float kWheelPinchSpan = 0.5f;

  // Authored.
  engine::Vec2 minMaxDragSpeed{0.5f, 4.5f};
  float dragSpeed = 2.5f;

  // Touch state.
  engine::Vec2 mouseClickDownPos;
  float clickDownTime = 0;
  bool canDragCamera = false;
  bool cantDragCameraOnThisTouch = false;
  bool holdToDragCamera = false;
  engine::Vec2 lastMousePos;
  bool blockCameraMove = true;
  float originalTopYPos = 0, originalBottomYPos = 0;
  float cameraSize = 0;
  int touchCount = 0;
  engine::Vec3 mousePos;
  engine::Touch touchZero, touchOne;
  engine::Vec2 touchZeroPrevPos, touchOnePrevPos;
  float prevTouchDeltaMag = 0, touchDeltaMag = 0, deltaMagnitudeDiff = 0;
  engine::Vec3 newCameraPos;

  // The vertical range from the recorded start state, and the zoom the pan speed uses
  // (a map load has just reset it).
  void SetLimitCamera();
  // The view at the left border and at the bottom of its vertical range.
  void SetCameraToLeftEdge();
  void ClampCameraPosition();

  // Zooms as a pinch whose finger distance shrank by `_deltaMagnitudeDiff` pixels
  // (negative: spread, zoom in); no position clamp.
  void ZoomByPinch(float _deltaMagnitudeDiff);

 protected:
  void InitOnStartFuction() override;
  void onUpdate() override;

 private:
  void PinchZoom();
  void WheelZoom(float factor, engine::Vec2 pointer);
  void DragCamera(const engine::Touch& touch);
};

}  // namespace Dovrel::Kestrune
