/*
 * Converts between world units and screen pixels for a camera placed by its node, and keeps the
 * list of enabled cameras. Both conversions and view() start from pixelRect and viewCenter, so a
 * change to either moves drawing and picking together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
std::vector<Camera*>& liveCameras() {
  static auto* c = new std::vector<Camera*>;  // never destroyed (cameras may outlive statics)
  return *c;
}
}  // namespace

void Camera::onEnable() { liveCameras().push_back(this); }

// The destructor calls this too, so it must do nothing when the camera has already left the list.
void Camera::onDisable() {
  auto& c = liveCameras();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// The front is the camera enabled longest; one that is disabled and enabled again goes to the
// back.
Camera* Camera::main() {
  auto& c = liveCameras();
  return c.empty() ? nullptr : c.front();
}

Vec2 Camera::screenSize() const {
  if (screenSize_.x > 0 && screenSize_.y > 0) return screenSize_;
  if (Renderer* r = Renderer::current()) return r->outputSize();
  return {1820, 1080};
}

RectPx Camera::pixelRect() const {
  Vec2 s = screenSize();
  return {viewportPosition.x * s.x, viewportPosition.y * s.y, viewportSize.x * s.x, viewportSize.y * s.y};
}

float Camera::aspect() const {
  RectPx r = pixelRect();
  return r.h > 0 ? r.w / r.h : 1;
}

// The clamp keeps tan finite near 90 degrees. With shakeDistance 10, a y tilt of 45 moves the view
// 10 units right.
Vec2 Camera::shakeOffset() const {
  Vec2 tilt = node() ? node()->worldTilt() : Vec2{};
  auto shift = [this](float deg) {
    float t = std::tan(std::clamp(deg, -80.0f, 80.0f) * kDeg2Rad);
    return shakeDistance * t;
  };
  return {shift(tilt.y), -shift(tilt.x)};
}

Vec2 Camera::viewCenter() const { return (node() ? node()->position2() : Vec2{}) + shakeOffset(); }

View Camera::view() const { return View::make(viewCenter(), orthographicSize, pixelRect(), screenSize().y); }

Vec2 Camera::worldToScreen(Vec2 w) const {
  RectPx r = pixelRect();
  Vec2 c = viewCenter();
  // Pixels per world unit: 1080 high at size 5 gives 108.
  float k = r.h / (2 * std::max(orthographicSize, 1e-6f));
  return {r.x + r.w * 0.5f + (w.x - c.x) * k, r.y + r.h * 0.5f + (w.y - c.y) * k};
}

Vec2 Camera::screenToWorld(Vec2 s) const {
  RectPx r = pixelRect();
  Vec2 c = viewCenter();
  float k = r.h / (2 * std::max(orthographicSize, 1e-6f));
  if (k <= 0) return c;
  return {c.x + (s.x - r.x - r.w * 0.5f) / k, c.y + (s.y - r.y - r.h * 0.5f) / k};
}

}  // namespace engine
