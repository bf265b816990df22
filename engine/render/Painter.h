#pragma once
// Immediate drawing in screen pixels (origin bottom-left, y up), used by the UI and by
// overlays. Calls are queued and drawn, in call order, after the world.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct RectPx {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class TextAlign { Left, Center, Right };

class Painter {
 public:
  virtual ~Painter() = default;
  // A sprite stretched over `rect`, turned by `angleDeg` about the rect's centre.
  virtual void sprite(const Sprite* s, const RectPx& rect, Color tint, float angleDeg = 0) = 0;
  // A nine-sliced sprite: `border` pixels of the sprite's edges keep their size.
  virtual void slicedSprite(const Sprite* s, const RectPx& rect, Color tint, float borderPx) = 0;
  virtual void rect(const RectPx& rect, Color color) = 0;
  virtual void roundedRect(const RectPx& rect, float radiusPx, Color color) = 0;
  virtual void line(Vec2 a, Vec2 b, float widthPx, Color color) = 0;
  // Text with its baseline box inside `rect`, vertically centred; `sizePx` is the font size.
  virtual void text(const std::string& utf8, const RectPx& rect, float sizePx, Color color,
                    TextAlign align = TextAlign::Center, bool bold = false) = 0;
  virtual Vec2 measureText(const std::string& utf8, float sizePx, bool bold = false) = 0;
  virtual Vec2 screenSize() const = 0;
};

// The painter of the current frame (valid inside UI drawing).
Painter& painter();

}  // namespace engine
