#pragma once
// The root of a screen-space UI tree. Lays out for a reference resolution and scales
// it to the window: its node sits at the screen's bottom-left corner with local scale
// = scaleFactor(), so the children's local units are reference units and their world
// positions are pixels. Its rectangle covers the screen (pivot at the bottom-left).
// UiSystem draws every live canvas by sortOrder (higher on top), each subtree in
// sibling order (last on top), and hit-tests in the reverse order.
//
// Scale factor (MatchWidthOrHeight, the default, with matchWidthOrHeight = 1):
//   s = 2^lerp(log2(W / refW), log2(H / refH), match) * uiScale
// so by default it is window height / 1080: a wider window shows more reference
// units across, a narrower one fewer. Expand uses min(W / refW, H / refH) (the whole
// reference area always fits), Shrink the max.
//
// Put a Canvas on a root node (or under nodes with an identity transform) and give
// it no RectTransform of its own: the Canvas is its node's rectangle.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class Canvas : public RectTransform {
 public:
  Vec2 referenceResolution{1820, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 1;  // 0 = match width, 1 = match height
  float uiScale = 1;             // multiplier on the computed scale
  int sortOrder = 0;

  Canvas() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0, 0};
    sizeDelta = {0, 0};
  }

  // Pixels per reference unit for a screen size.
  float scaleFor(Vec2 screenPx) const;
  // Pixels per reference unit now.
  float scaleFactor() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  void layoutIn(const Frame& parent) const override;

 private:
  struct ScaleKey {
    Vec2 screen, reference;
    CanvasScaleMode mode;
    float match, uiScale;
    bool operator==(const ScaleKey&) const = default;
  };
  mutable ScaleKey scaleKey_{{-1, -1}, {}, CanvasScaleMode::MatchWidthOrHeight, 0, 0};
  mutable float scale_ = 1;
};

}  // namespace engine
