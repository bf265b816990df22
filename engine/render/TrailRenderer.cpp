/*
 * Records where a node has been and draws the path as a ribbon that fades and narrows with age.
 * simulate() ages the stored points, expires old ones and appends the node's position; draw()
 * reads those points, adds the current position as a fresh head and passes the strip to
 * appendStrip. Points before first_ are expired and must be skipped by all readers of points_.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Strip.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

void TrailRenderer::clear() {
  points_.clear();
  first_ = 0;
}

void TrailRenderer::onEnable() {
  Drawable::onEnable();
  clear();
}

void TrailRenderer::onDisable() {
  clear();
  Drawable::onDisable();
}

void TrailRenderer::simulate(float dt) {
  if (dt <= 0 || !node()) return;
  for (size_t i = first_; i < points_.size(); ++i) points_[i].age += dt;
  while (first_ < points_.size() && points_[first_].age >= time) ++first_;
  // Expired points are erased in bulk, since erasing from the front of a vector moves the rest.
  // With first_ at 33 of 60 points, 33 are removed and 27 stay.
  if (first_ > 32 && first_ * 2 > points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<long>(first_));
    first_ = 0;
  }
  if (!emitting) return;
  Vec2 here = node()->position2();
  // The first test must come first: it covers an empty vector, on which back() would be undefined.
  // It also plants a new starting point once all others have expired.
  if (first_ == points_.size() || Vec2::distance(points_.back().pos, here) >= minVertexDistance)
    points_.push_back({here, 0});
}

bool TrailRenderer::draw(DrawContext& ctx) {
  // The stored points plus the node's current position as the head.
  size_t stored = points_.size() - first_;
  if (stored == 0) return false;
  Vec2 head = node()->position2();
  // A head lying on the last stored point would add a zero-length segment, so it is left out.
  bool withHead = emitting && Vec2::distance(points_.back().pos, head) > 1e-4f;
  int n = static_cast<int>(stored) + (withHead ? 1 : 0);
  if (n < 2) return false;

  Vec2 lo = head, hi = head;
  for (size_t i = first_; i < points_.size(); ++i) {
    lo = {std::min(lo.x, points_[i].pos.x), std::min(lo.y, points_[i].pos.y)};
    hi = {std::max(hi.x, points_[i].pos.x), std::max(hi.y, points_[i].pos.y)};
  }
  // The full width is used although the ribbon reaches half of it to each side, because a mitred
  // join can double the half width.
  float pad = std::max(startWidth, endWidth);
  if (!ctx.view.overlaps(lo - Vec2{pad, pad}, hi + Vec2{pad, pad})) return false;

  px_.resize(n);
  hw_.resize(n);
  col_.resize(n);
  float life = std::max(time, 1e-4f);
  for (int i = 0; i < n; ++i) {
    bool isHead = withHead && i == n - 1;
    const Point& p = isHead ? Point{head, 0} : points_[first_ + i];
    float t = std::clamp(p.age / life, 0.0f, 1.0f);
    px_[i] = ctx.view.toPixels(p.pos);
    // With widths 0.2 to 0 and a point at half its life, the width is 0.1 units; at 100 pixels per
    // unit hw_ is 5.
    hw_[i] = (startWidth + (endWidth - startWidth) * t) * 0.5f * ctx.view.pxPerUnit;
    col_[i] = toSdlColor(color.evaluate(t));
  }
  const Sprite* w = whiteSprite();
  SDL_Texture* tex = w->texture->sdl();
  if (!tex) return false;
  ctx.batch.use(tex, BlendMode::Alpha);
  appendStrip(ctx.batch, px_.data(), hw_.data(), col_.data(), n, {(w->u0 + w->u1) * 0.5f, (w->v0 + w->v1) * 0.5f});
  return true;
}

}  // namespace engine
