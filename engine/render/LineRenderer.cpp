/*
 * Fills one pixel position, half width and colour per point into reused member arrays, then
 * appends them to the batch as a single strip. The early exits all come before batch.use, so
 * returning false leaves the batch untouched.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/Affine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Strip.h"
#include "engine/render/Texture.h"

namespace engine {

bool LineRenderer::draw(DrawContext& ctx) {
  const int n = positionCount();
  if (!visible || n < 2 || (startColor.a <= 0 && endColor.a <= 0)) return false;
  Affine2 m = useWorldSpace ? Affine2{} : Affine2::of(*node());
  float w1 = endWidth < 0 ? width : endWidth;
  px_.resize(n);
  hw_.resize(n);
  col_.resize(n);
  Vec2 lo{kMaxFloat, kMaxFloat}, hi{-kMaxFloat, -kMaxFloat};
  float total = 0;
  for (int i = 1; i < n; ++i) total += Vec2::distance(points[i - 1], points[i]);
  float along = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) along += Vec2::distance(points[i - 1], points[i]);
    Vec2 w = m.apply(points[i]);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    // Share of the length covered, not of the points: segments of 1 and 3 put the middle point at
    // 0.25. If all points coincide, the index is used instead, avoiding 0/0.
    float t = total > 0 ? along / total : static_cast<float>(i) / (n - 1);
    px_[i] = ctx.view.toPixels(w);
    hw_[i] = (width + (w1 - width) * t) * 0.5f * ctx.view.pxPerUnit;
    col_[i] = toSdlColor(Color::lerp(startColor, endColor, t));
  }
  float pad = std::max(width, w1);
  if (!ctx.view.overlaps(lo - Vec2{pad, pad}, hi + Vec2{pad, pad})) return false;
  const Sprite* white = whiteSprite();
  SDL_Texture* tex = white->texture->sdl();
  if (!tex) return false;
  ctx.batch.use(tex, BlendMode::Alpha);
  appendStrip(ctx.batch, px_.data(), hw_.data(), col_.data(), n,
              {(white->u0 + white->u1) * 0.5f, (white->v0 + white->v1) * 0.5f});
  return true;
}

}  // namespace engine
