/*
 * Draws a node's sprite as one quad, a nine-part grid or a field of tiles. The sprite's rectangle
 * is laid out in local units around its pivot, moved to the world by the node's transform and then
 * to pixels by the view, while flipping changes only the texture coordinates. draw() rejects what
 * is invisible or outside the view before it touches the batch. corners() gives the same full
 * rectangle in world space for callers that need the geometry.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Affine.h"
#include "engine/render/Texture.h"

namespace engine {

// The sprite is not owned; the pointer must not be used after clearSpriteCache().
void SpriteRenderer::setSprite(const Sprite* s) {
  sprite_ = s;
  path_ = s ? s->path : std::string();
}

void SpriteRenderer::setSprite(const std::string& path) {
  // Kept even if loading fails, so spritePath() still tells what was asked for.
  path_ = path;
  sprite_ = path.empty() ? nullptr : loadSprite(path);
}

const std::string& SpriteRenderer::spritePath() const { return path_; }

Vec2 SpriteRenderer::localSize() const {
  if (drawMode != SpriteDrawMode::Simple) return drawSize;
  return sprite_ ? sprite_->size : Vec2{};
}

namespace {

struct Rect {
  Vec2 min, max;
};

// Puts the pivot at the local origin: a 2x1 sprite with its pivot in the middle spans (-1, -0.5)
// to (1, 0.5).
Rect localRect(const Sprite& s, Vec2 size) {
  Vec2 lo{-s.pivot.x * size.x, -s.pivot.y * size.y};
  return {lo, lo + size};
}

void textureRect(const Sprite& s, bool flipX, bool flipY, float& u0, float& v0, float& u1, float& v1) {
  u0 = s.u0, u1 = s.u1, v0 = s.v0, v1 = s.v1;
  // Swapping the coordinates mirrors the picture inside an unchanged rectangle, so culling and
  // corners() need no special case.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
}

// One quad: a local rectangle and its texture rectangle (v0 at the top).
void emit(DrawContext& ctx, const Affine2& m, Vec2 lo, Vec2 hi, float u0, float v0, float u1, float v1, SDL_Color c) {
  Vec2 p[4] = {ctx.view.toPixels(m.apply(lo)), ctx.view.toPixels(m.apply({hi.x, lo.y})),
               ctx.view.toPixels(m.apply(hi)), ctx.view.toPixels(m.apply({lo.x, hi.y}))};
  // Corners run from the bottom left anticlockwise, and v grows downwards in the texture, so the
  // bottom corners get v1.
  Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  ctx.batch.quad(p, uv, c);
}

}  // namespace

bool SpriteRenderer::corners(Vec2 world[4], Vec2 uv[4]) const {
  if (!sprite_ || !node()) return false;
  Affine2 m = Affine2::of(*node());
  Rect r = localRect(*sprite_, localSize());
  float u0, v0, u1, v1;
  textureRect(*sprite_, flipX, flipY, u0, v0, u1, v1);
  world[0] = m.apply(r.min);
  world[1] = m.apply({r.max.x, r.min.y});
  world[2] = m.apply(r.max);
  world[3] = m.apply({r.min.x, r.max.y});
  uv[0] = {u0, v1};
  uv[1] = {u1, v1};
  uv[2] = {u1, v0};
  uv[3] = {u0, v0};
  return true;
}

bool SpriteRenderer::draw(DrawContext& ctx) {
  if (!visible || !sprite_ || !sprite_->texture || color.a <= 0) return false;
  const Sprite& s = *sprite_;
  Affine2 m = Affine2::of(*node());
  Vec2 size = localSize();
  Rect r = localRect(s, size);

  // Cull on the world box of the rectangle.
  Vec2 c0 = m.apply(r.min), c1 = m.apply({r.max.x, r.min.y}), c2 = m.apply(r.max), c3 = m.apply({r.min.x, r.max.y});
  // A rotated rectangle is not aligned to the axes, so the box is taken over all four corners; two
  // opposite ones would be too small.
  Vec2 lo{std::min({c0.x, c1.x, c2.x, c3.x}), std::min({c0.y, c1.y, c2.y, c3.y})};
  Vec2 hi{std::max({c0.x, c1.x, c2.x, c3.x}), std::max({c0.y, c1.y, c2.y, c3.y})};
  if (!ctx.view.overlaps(lo, hi)) return false;

  SDL_Texture* tex = s.texture->sdl();
  if (!tex) return false;
  ctx.batch.use(tex, BlendMode::Alpha);
  SDL_Color col = toSdlColor(color);
  float u0, v0, u1, v1;
  textureRect(s, flipX, flipY, u0, v0, u1, v1);

  switch (drawMode) {
    case SpriteDrawMode::Simple: {
      Vec2 p[4] = {ctx.view.toPixels(c0), ctx.view.toPixels(c1), ctx.view.toPixels(c2), ctx.view.toPixels(c3)};
      Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      ctx.batch.quad(p, uv, col);
      break;
    }
    case SpriteDrawMode::Sliced: {
      // Without a border set, a quarter of the shorter side is used: 10 px for an 80x40 sprite,
      // which is 0.1 world units at 100 px per unit.
      float borderPx = sliceBorder > 0 ? sliceBorder : std::min(s.pixelSize.x, s.pixelSize.y) * 0.25f;
      float bw = std::min(borderPx / 100.0f, size.x * 0.5f), bh = std::min(borderPx / 100.0f, size.y * 0.5f);
      // The difference carries the sign of a flip, so after a swap du and dv still step inwards
      // from the edge. For the 80x40 sprite they are 1/8 and 1/4 of the rectangle.
      float du = s.pixelSize.x > 0 ? (u1 - u0) * std::min(borderPx / s.pixelSize.x, 0.5f) : 0;
      float dv = s.pixelSize.y > 0 ? (v1 - v0) * std::min(borderPx / s.pixelSize.y, 0.5f) : 0;
      const float xs[4] = {r.min.x, r.min.x + bw, r.max.x - bw, r.max.x};
      const float ys[4] = {r.min.y, r.min.y + bh, r.max.y - bh, r.max.y};
      const float us[4] = {u0, u0 + du, u1 - du, u1};
      const float vs[4] = {v1, v1 - dv, v0 + dv, v0};  // from the bottom of the picture up
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          // Drops cells without area, such as the middle column when the two borders fill the
          // whole width.
          if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
          emit(ctx, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, us[i], vs[j + 1], us[i + 1], vs[j], col);
        }
      break;
    }
    // The picture is only part of an atlas page, so wrapping the texture cannot repeat it and each
    // tile becomes its own quad.
    case SpriteDrawMode::Tiled: {
      Vec2 tile = s.size;
      if (tile.x <= 0 || tile.y <= 0) break;
      // The small amount taken off keeps rounding errors from adding a sliver: 3.00001 tiles count
      // as 3, while 2.5 count as 3 with the last one cut. At most 256 tiles are drawn per axis,
      // and any area beyond stays empty.
      int nx = std::min(256, static_cast<int>(std::ceil(size.x / tile.x - 1e-4f)));
      int ny = std::min(256, static_cast<int>(std::ceil(size.y / tile.y - 1e-4f)));
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          Vec2 lo{r.min.x + i * tile.x, r.min.y + j * tile.y};
          Vec2 hi{std::min(lo.x + tile.x, r.max.x), std::min(lo.y + tile.y, r.max.y)};
          // The share of the tile that is left after the cut, so the picture is cropped and not
          // squeezed. A width of 2.5 tiles gives the third column fx = 0.5 and half of the u
          // range.
          float fx = (hi.x - lo.x) / tile.x, fy = (hi.y - lo.y) / tile.y;
          // A cut tile shows the bottom-left of the picture.
          emit(ctx, m, lo, hi, u0, v1 + (v0 - v1) * fy, u0 + (u1 - u0) * fx, v1, col);
        }
      break;
    }
  }
  return true;
}

}  // namespace engine
