#pragma once
// Orthographic camera. Its node's world position is the centre of the view; its
// depth (z) is only read by game code. Screen coordinates are pixels with the
// origin at the bottom-left and y up.
//
// Shake: rotating the camera node about x or y (a punch) shifts the view by
// d x tan(angle), d = shakeDistance (the camera's distance to the z = 0 plane, 10):
// a rotation about x moves the view centre down by d tan(x) (the camera looks down),
// one about y moves it right by d tan(y). The z rotation is ignored (no roll).
// worldToScreen and screenToWorld use the shaken view.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color background{0.53f, 0.74f, 0.92f, 1};  // the frame is cleared to this colour
  Vec2 viewportPosition{0, 0};  // normalised pixel rect: bottom-left corner...
  Vec2 viewportSize{1, 1};      // ...and size, as fractions of the screen
  float shakeDistance = 10;

  ~Camera() override { Camera::onDisable(); }
  int activationOrder() const override { return kBuiltinOrder; }

  float aspect() const;
  RectPx pixelRect() const;
  // The output size in pixels: the renderer's, or the one set here (tests, tools).
  Vec2 screenSize() const;
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  Vec2 shakeOffset() const;
  Vec2 viewCenter() const;
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  // Visible world rectangle.
  Vec2 viewMin() const { return view().worldMin; }
  Vec2 viewMax() const { return view().worldMax; }
  View view() const;

  // The scene's game camera: the first live one (nullptr when none).
  static Camera* main();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 screenSize_{0, 0};
};

}  // namespace engine
