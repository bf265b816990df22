/*
 * Draws a plain box without a sprite, a sliced sprite when `border` is positive, and otherwise the
 * sprite, optionally fitted to its aspect.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiLook.h"

namespace engine {

const Sprite* Image::resolvedSprite() const {
  if (direct_ && direct_->path == sprite) return direct_;
  if (sprite.empty()) return nullptr;
  // The path is remembered even when loading gives nullptr, so a missing sprite is not requested
  // again until the path changes.
  if (sprite != resolvedPath_) {
    resolvedPath_ = sprite;
    resolved_ = loadSprite(sprite);
  }
  return resolved_;
}

void Image::setSprite(const Sprite* s) {
  direct_ = s;
  sprite = s ? s->path : std::string();
}

void Image::draw(const UiDrawArgs& a) {
  Color c = drawColor();
  if (c.a <= 0 || a.rect.w <= 0 || a.rect.h <= 0) return;
  const Sprite* s = resolvedSprite();
  if (!s) {
    uilook::roundedBox(a.painter, a.rect, cornerRadius * a.pxPerUnit, c);
    return;
  }
  if (border > 0) {
    a.painter.slicedSprite(s, a.rect, c, border * a.pxPerUnit);
    return;
  }
  RectPx r = a.rect;
  if (preserveAspect && s->size.x > 0 && s->size.y > 0) {
    float aspect = s->size.x / s->size.y;
    // Shrinks the longer side and centres it: a square sprite in 200 by 100 becomes 100 wide,
    // moved by 50.
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    }
  }
  a.painter.sprite(s, r, c, a.angle);
}

}  // namespace engine
