#include "game/camera/CameraMove.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/map/MapManager.h"

namespace Dovrel::Kestrune {

using engine::Vec2;
using engine::Vec3;

namespace {

// Squared pixels a finger must move in one frame to pan (smaller moves are jitter).
constexpr float kMinPanStepSqr = 5;

// Below the lower bound gives the lower bound, else above the upper gives the upper:
// when the range is empty the lower bound wins only for values below it.
float clampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

void CameraMove::InitOnStartFuction() {
  if (engine::Camera* cam = CameraManager::mainCam.get()) cameraSize = cam->orthographicSize;
}

void CameraMove::SetLimitCamera() {
  CameraManager* m = CameraManager::instance.get();
  if (!m) return;
  originalTopYPos = m->originalCameraTopPos.y;
  originalBottomYPos = m->originalCameraBottomPos.y;
  // The map load has just restored the starting zoom: the pan speed follows it.
  if (engine::Camera* cam = CameraManager::mainCam.get()) cameraSize = cam->orthographicSize;
}

void CameraMove::SetCameraToLeftEdge() {
  // As low as the vertical range allows: the street then shows above the skill bar.
  Vec3 p = node()->position();
  node()->setPosition(Vec3(MapManager::leftBorderPos.x + CameraManager::cameraHalfWidth,
                           originalBottomYPos + CameraManager::cameraHalfHeight, p.z));
  ClampCameraPosition();
}

void CameraMove::ClampCameraPosition() {
  newCameraPos = node()->position();
  newCameraPos.x = clampLowFirst(newCameraPos.x, MapManager::leftBorderPos.x + CameraManager::cameraHalfWidth,
                                 MapManager::rightBorderPos.x - CameraManager::cameraHalfWidth);
  newCameraPos.y = clampLowFirst(newCameraPos.y, originalBottomYPos + CameraManager::cameraHalfHeight,
                                 originalTopYPos - CameraManager::cameraHalfHeight);
  node()->setPosition(newCameraPos);
}

void CameraMove::ZoomByPinch(float _deltaMagnitudeDiff) {
  engine::Camera* cam = CameraManager::mainCam.get();
  if (!cam) return;
  float size = std::clamp(cam->orthographicSize + _deltaMagnitudeDiff * kPinchSizePerPixel, MIN_CAMERA_SIZE,
                          MAX_CAMERA_SIZE);
  CameraManager::SetCameraOthographicSize(size);
  cameraSize = size;
}

void CameraMove::onUpdate() {
  const engine::Input& in = engine::Input::current();
  touchCount = in.touchCount();
  Vec2 pointer = in.pointerPosition();
  mousePos = Vec3(pointer, 0);

  if (touchCount == 2) {
    touchZero = in.touch(0);
    touchOne = in.touch(1);
    PinchZoom();
  } else if (in.pinchDelta() != 1) {
    WheelZoom(in.pinchDelta(), pointer);
  }

  if (touchCount != 1 || blockCameraMove) {
    dragSpeed = minMaxDragSpeed.x;
  } else {
    DragCamera(in.touch(0));
  }
  lastMousePos = pointer;
}

void CameraMove::PinchZoom() {
  touchZeroPrevPos = touchZero.position - touchZero.deltaPosition;
  touchOnePrevPos = touchOne.position - touchOne.deltaPosition;
  prevTouchDeltaMag = (touchZeroPrevPos - touchOnePrevPos).length();
  touchDeltaMag = (touchZero.position - touchOne.position).length();
  deltaMagnitudeDiff = prevTouchDeltaMag - touchDeltaMag;
  ZoomByPinch(deltaMagnitudeDiff);
  ClampCameraPosition();
}

// The wheel's zoom factor as the pinch of two fingers kWheelPinchSpan of the screen
// height apart; the world point under the pointer stays under it.
void CameraMove::WheelZoom(float factor, Vec2 pointer) {
  engine::Camera* cam = CameraManager::mainCam.get();
  if (!cam) return;
  Vec2 before = cam->screenToWorld(pointer);
  float span = cam->screenSize().y * kWheelPinchSpan;
  ZoomByPinch(span - span * factor);
  Vec2 after = cam->screenToWorld(pointer);
  Vec3 p = node()->position();
  node()->setPosition(Vec3(p.x + before.x - after.x, p.y + before.y - after.y, p.z));
  ClampCameraPosition();
}

void CameraMove::DragCamera(const engine::Touch& touch) {
  const float now = engine::time().now();
  if (touch.phase == engine::TouchPhase::Began) {
    lastMousePos = mouseClickDownPos = touch.position;
    clickDownTime = now;
    canDragCamera = false;
    cantDragCameraOnThisTouch = false;
    return;
  }
  if (touch.phase != engine::TouchPhase::Moved && touch.phase != engine::TouchPhase::Stationary) return;

  if (canDragCamera || !holdToDragCamera) {
    Vec2 v = lastMousePos - touch.position;
    if (v.sqrLength() <= kMinPanStepSqr) return;
    const float dt = engine::time().deltaTime();
    const float lo = minMaxDragSpeed.x, hi = minMaxDragSpeed.y;
    dragSpeed = std::clamp(dragSpeed + dt * (hi - lo) * 3, lo, hi);
    const float sizeFactor = cameraSize > 0 ? MAX_CAMERA_SIZE / cameraSize : 1;
    Vec2 move = v * (dragSpeed * sizeFactor * 0.6f * dt);
    Vec3 p = node()->position();
    node()->setPosition(Vec3(p.x + move.x, p.y + move.y, p.z));
    ClampCameraPosition();
  } else if (!cantDragCameraOnThisTouch && now >= clickDownTime + TIME_TO_DRAG_CAMERA) {
    if ((mouseClickDownPos - touch.position).length() <= THRESHOLD_TO_BEGIN_DRAG_CAMERA)
      canDragCamera = true;
    else
      cantDragCameraOnThisTouch = true;
  }
}

KESTRUNE_COMPONENT(CameraMove, "CameraMove", f.add<bool>("disableOnStart", &CameraMove::disableOnStart);
                   f.add("minMaxDragSpeed", &CameraMove::minMaxDragSpeed); f.add("dragSpeed", &CameraMove::dragSpeed));

}  // namespace Dovrel::Kestrune
