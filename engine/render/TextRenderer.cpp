/*
 * Draws a text block as one textured quad placed by its node's transform. Both size() and draw()
 * pick a pixel size with rasterSize, get the text at that size from TextCache, and scale the
 * pixels back to world units.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>

#include "engine/render/Affine.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {
// A fontSize of 0.5 is rasterised at 50 px. At 10 the clamp gives 256 px, and callers divide by
// this clamped value, so the world size stays right while the text gets coarser.
int rasterSize(float fontSize) { return std::clamp(static_cast<int>(fontSize * 100 + 0.5f), 8, 256); }
}  // namespace

Vec2 TextRenderer::size() const {
  if (text.empty()) return {};
  int px = rasterSize(fontSize);
  return TextCache::get().measure(text, px, bold) * (fontSize / px);
}

bool TextRenderer::draw(DrawContext& ctx) {
  if (!visible || text.empty() || color.a <= 0 || fontSize <= 0) return false;
  int px = rasterSize(fontSize);
  Texture* t = TextCache::get().texture(text, px, bold);
  if (!t) return false;
  float k = fontSize / px;  // world units per text pixel
  Vec2 sz{t->width() * k, t->height() * k};
  float x0 = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Right ? -sz.x : -sz.x * 0.5f;
  Vec2 lo{x0, -sz.y * 0.5f}, hi{x0 + sz.x, sz.y * 0.5f};
  Affine2 m = Affine2::of(*node());
  Vec2 w[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
  // A rotated quad is culled by the box around its four corners, before the SDL texture is
  // requested.
  Vec2 bmin{std::min({w[0].x, w[1].x, w[2].x, w[3].x}), std::min({w[0].y, w[1].y, w[2].y, w[3].y})};
  Vec2 bmax{std::max({w[0].x, w[1].x, w[2].x, w[3].x}), std::max({w[0].y, w[1].y, w[2].y, w[3].y})};
  if (!ctx.view.overlaps(bmin, bmax)) return false;
  SDL_Texture* tex = t->sdl();
  if (!tex) return false;
  ctx.batch.use(tex, BlendMode::Alpha);
  Vec2 p[4] = {ctx.view.toPixels(w[0]), ctx.view.toPixels(w[1]), ctx.view.toPixels(w[2]), ctx.view.toPixels(w[3])};
  // Corners run from bottom-left, while texture row 0 is the top of the text, hence v = 1 at the
  // bottom.
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  ctx.batch.quad(p, uv, toSdlColor(color));
  return true;
}

}  // namespace engine
