/*
 * Draws a polyline of fixed pixel width as a run of quads. draw() converts the points to pixels,
 * computes one mitred offset per point with stripNormal, then cuts each segment wherever the
 * texture has to start over. Segments share the offsets at their common point, which keeps the
 * joins closed.
 */
#include "engine/render/ThickLine.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Strip.h"
#include "engine/render/Texture.h"

namespace engine {

void ThickLine::setTexture(const std::string& path) {
  texturePath_ = path;
  texture_ = path.empty() ? nullptr : loadSprite(path);
}

bool ThickLine::draw(DrawContext& ctx) {
  const int n = pointCount();
  if (n < 2 || widthPx <= 0 || color.a <= 0) return false;
  const Sprite* s = texture_ && texture_->texture ? texture_ : whiteSprite();
  SDL_Texture* tex = s->texture->sdl();
  if (!tex) return false;

  px_.resize(n);
  off_.resize(n);
  const float half = widthPx * 0.5f;
  for (int i = 0; i < n; ++i) px_[i] = ctx.view.toPixels(points[i]);
  for (int i = 0; i < n; ++i) {
    Vec2 normal;
    float miter;
    stripNormal(px_.data(), n, i, normal, miter);
    off_[i] = normal * (half * miter);
  }
  ctx.batch.use(tex, BlendMode::Alpha);
  SDL_Color c = toSdlColor(color);

  // Without texture wrapping in SDL_RenderGeometry, every repetition is its own quad.
  const bool plain = s == whiteSprite();
  float aspect = s->pixelSize.y > 0 ? s->pixelSize.x / s->pixelSize.y : 1;
  // A width of 20 px with a texture twice as wide as high and textureScale 1 repeats every 40 px.
  // The lower bound of 1 px limits how many quads a tiny period can produce.
  float period = std::max(1.0f, widthPx * aspect / std::max(textureScale, 1e-3f));
  // With plain colour the huge period leaves each segment as a single quad.
  if (plain) period = 1e9f;
  float along = 0;  // pixels from the start of the line
  for (int i = 0; i + 1 < n; ++i) {
    Vec2 a = px_[i], b = px_[i + 1];
    float len = Vec2::distance(a, b);
    if (len < 1e-3f) continue;
    float done = 0;
    while (done < len - 1e-3f) {
      // The phase carries on from earlier segments, so the pattern does not restart at joins. With
      // period 40, a 100 px segment that starts 30 px along is cut into pieces of 10, 40, 40 and
      // 10.
      float phase = std::fmod(along + done, period);
      float piece = std::min(len - done, period - phase);
      float f0 = done / len, f1 = (done + piece) / len;
      Vec2 p0 = Vec2::lerp(a, b, f0), p1 = Vec2::lerp(a, b, f1);
      // Offsets are interpolated along the segment so the cut pieces line up edge to edge between
      // the two mitred ends.
      Vec2 o0 = Vec2::lerp(off_[i], off_[i + 1], f0), o1 = Vec2::lerp(off_[i], off_[i + 1], f1);
      float ua = s->u0 + (s->u1 - s->u0) * (phase / period);
      float ub = s->u0 + (s->u1 - s->u0) * ((phase + piece) / period);
      if (plain) ua = ub = (s->u0 + s->u1) * 0.5f;
      float vTop = plain ? (s->v0 + s->v1) * 0.5f : s->v0, vBottom = plain ? vTop : s->v1;
      Vec2 q[4] = {p0 - o0, p1 - o1, p1 + o1, p0 + o0};
      Vec2 uv[4] = {{ua, vBottom}, {ub, vBottom}, {ub, vTop}, {ua, vTop}};
      ctx.batch.quad(q, uv, c);
      done += piece;
    }
    along += len;
  }
  return true;
}

}  // namespace engine
