#pragma once
// What the camera sees this frame and how world points map to renderer pixels.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

struct View {
  Vec2 center;              // world point at the middle of the pixel rect
  float halfHeight = 5;     // world units from the middle to the top edge
  RectPx pixelRect;         // screen pixels, bottom-left origin
  float screenHeight = 0;   // whole output height in pixels
  float pxPerUnit = 1;
  Vec2 worldMin, worldMax;  // visible world rectangle

  static View make(Vec2 center, float halfHeight, RectPx rect, float screenHeight) {
    View v;
    v.center = center;
    v.halfHeight = halfHeight > 1e-6f ? halfHeight : 1e-6f;
    v.pixelRect = rect;
    v.screenHeight = screenHeight;
    v.pxPerUnit = rect.h / (2 * v.halfHeight);
    Vec2 half{rect.w * 0.5f / v.pxPerUnit, v.halfHeight};
    v.worldMin = center - half;
    v.worldMax = center + half;
    return v;
  }
  // World point to renderer pixels (SDL's y down).
  Vec2 toPixels(Vec2 w) const {
    return {pixelRect.x + pixelRect.w * 0.5f + (w.x - center.x) * pxPerUnit,
            screenHeight - (pixelRect.y + pixelRect.h * 0.5f) - (w.y - center.y) * pxPerUnit};
  }
  // Whether a world box touches the visible rectangle.
  bool overlaps(Vec2 min, Vec2 max) const {
    return max.x >= worldMin.x && min.x <= worldMax.x && max.y >= worldMin.y && min.y <= worldMax.y;
  }
};

}  // namespace engine
