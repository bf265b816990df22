/*
 * Collects 2D shapes, sprites and text as triangles in one shared queue and replays them into a
 * GeometryBatch on flush. A drawing call first opens or extends a segment for its texture, then
 * appends vertices and indices, so the segments keep the call order and neighbouring calls with
 * the same texture share one. Coordinates stay y-up in the queue and are turned to SDL's y-down
 * only in flush. Flush and discard both empty the queue. Segments hold plain texture pointers, so
 * a texture has to outlive the queue entries that use it.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr size_t kMaxQueuedVertices = 1u << 22;  // drawing queued without a render is dropped past this
}

Painter& painter() { return ScreenPainter::get(); }

ScreenPainter& ScreenPainter::get() {
  static ScreenPainter p;
  return p;
}

// Without a current renderer there is no output to ask, so a fixed size is returned and layout
// code still gets non-zero numbers.
Vec2 ScreenPainter::screenSize() const {
  if (Renderer* r = Renderer::current()) return r->outputSize();
  return {1820, 1080};
}

// Has to run before a shape adds its first vertex: it may empty the whole queue, which would
// invalidate indices already taken, and tri() counts into the last segment. As the size is checked
// only here, a shape is never cut in half, and the queue can pass the limit by the size of one
// shape.
bool ScreenPainter::begin(Texture* texture) {
  if (vertices_.size() > kMaxQueuedVertices) {
    if (!overflowLogged_) logWarn("painter: drawing queued for many frames without a render; dropping it");
    // Not reset by discard() or flush(), so the warning is logged once per run however often the
    // queue overflows.
    overflowLogged_ = true;
    discard();
  }
  // Only the last segment is compared. Drawing with textures A, B, A makes three segments, because
  // merging the two A runs would change what covers what.
  if (segments_.empty() || segments_.back().texture != texture)
    segments_.push_back({texture, static_cast<int>(indices_.size()), 0});
  return true;
}

// The returned index counts from the start of the whole queue, not of the segment, so flush can
// look vertices up directly.
int ScreenPainter::vertex(Vec2 p, SDL_Color c, Vec2 uv) {
  vertices_.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void ScreenPainter::tri(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  segments_.back().indexCount += 3;
}

// Corners go round the outline, starting at the bottom left in the callers here. The index pattern
// a, a+1, a+2, a, a+2, a+3 is what flush looks for to recognise a quad, so the two have to change
// together.
void ScreenPainter::quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color c) {
  int a = vertex(p[0], c, uv[0]);
  vertex(p[1], c, uv[1]);
  vertex(p[2], c, uv[2]);
  vertex(p[3], c, uv[3]);
  tri(a, a + 1, a + 2);
  tri(a, a + 2, a + 3);
}

void ScreenPainter::sprite(const Sprite* s, const RectPx& r, Color tint, float angleDeg) {
  if (!s || !s->texture || tint.a <= 0) return;
  begin(s->texture);
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  Vec2 h{r.w * 0.5f, r.h * 0.5f};
  Vec2 p[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  // The corners are offsets from the centre at this point, so the rotation turns the sprite about
  // the middle of its rectangle; the sprite's own pivot plays no part.
  for (Vec2& q : p) q = c + (angleDeg != 0 ? rotate(q, angleDeg) : q);
  Vec2 uv[4] = {{s->u0, s->v1}, {s->u1, s->v1}, {s->u1, s->v0}, {s->u0, s->v0}};
  quad(p, uv, toSdlColor(tint));
}

// Draws a 3 by 3 grid in which the corners keep their border size and the edges and middle
// stretch. The screen border is limited to half the rectangle: with a border of 20 and a width of
// 30, bx is 15, the middle column has no width and is skipped.
void ScreenPainter::slicedSprite(const Sprite* s, const RectPx& r, Color tint, float borderPx) {
  if (!s || !s->texture || tint.a <= 0) return;
  begin(s->texture);
  float b = std::max(0.0f, borderPx);
  float bx = std::min(b, r.w * 0.5f), by = std::min(b, r.h * 0.5f);
  // The border as a share of the atlas rectangle, at most half of it. A 20 px border on a sprite
  // 80 px wide takes a quarter of u1 - u0.
  float du = s->pixelSize.x > 0 ? (s->u1 - s->u0) * std::min(b / s->pixelSize.x, 0.5f) : 0;
  float dv = s->pixelSize.y > 0 ? (s->v1 - s->v0) * std::min(b / s->pixelSize.y, 0.5f) : 0;
  const float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
  const float ys[4] = {r.y, r.y + by, r.y + r.h - by, r.y + r.h};
  const float us[4] = {s->u0, s->u0 + du, s->u1 - du, s->u1};
  const float vs[4] = {s->v1, s->v1 - dv, s->v0 + dv, s->v0};  // v down, y up
  SDL_Color c = toSdlColor(tint);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec2 p[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Vec2 uv[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
      quad(p, uv, c);
    }
}

void ScreenPainter::rect(const RectPx& r, Color color) {
  if (color.a <= 0) return;
  const Sprite* w = whiteSprite();
  begin(w->texture);
  Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // All four corners sample the middle of the white sprite, so the colour comes from the vertices
  // alone and filtering cannot reach the texture's edge.
  Vec2 c{(w->u0 + w->u1) * 0.5f, (w->v0 + w->v1) * 0.5f};
  Vec2 uv[4] = {c, c, c, c};
  quad(p, uv, toSdlColor(color));
}

void ScreenPainter::roundedRect(const RectPx& r, float radius, Color color) {
  // A radius above half the shorter side would make the corner circles overlap. Below half a pixel
  // the rounding would not show, so a plain rectangle is drawn instead.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius < 0.5f) {
    rect(r, color);
    return;
  }
  if (color.a <= 0) return;
  const Sprite* w = whiteSprite();
  begin(w->texture);
  Vec2 uv{(w->u0 + w->u1) * 0.5f, (w->v0 + w->v1) * 0.5f};
  SDL_Color c = toSdlColor(color);
  // A fan around the centre over the outline: four quarter circles joined by edges.
  constexpr int kSteps = 6;
  Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  int mid = vertex(centre, c, uv);
  // Listed anticlockwise from the bottom right to match the angles below: k = 0 sweeps from -90 to
  // 0 degrees, k = 1 from 0 to 90, and so on.
  const Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  int first = -1, prev = -1;
  // Each corner gives 7 points, so the shape has 28 outline points plus the centre. The loop makes
  // 27 triangles, and the straight edges appear where the last point of one corner joins the first
  // of the next.
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSteps; ++i) {
      float a = (-90.0f + 90.0f * k + 90.0f * i / kSteps) * kDeg2Rad;
      int v = vertex(corners[k] + Vec2{std::cos(a), std::sin(a)} * radius, c, uv);
      if (prev >= 0) tri(mid, prev, v);
      if (first < 0) first = v;
      prev = v;
    }
  // Closes the ring between the last point of the bottom left corner and the very first point;
  // without it a wedge along the bottom would stay empty.
  tri(mid, prev, first);
}

void ScreenPainter::line(Vec2 a, Vec2 b, float widthPx, Color color) {
  Vec2 d = (b - a).normalized();
  // A zero direction has no normal to widen the line along, so nothing is drawn.
  if (d == Vec2{} || color.a <= 0) return;
  const Sprite* w = whiteSprite();
  begin(w->texture);
  // Half the width to each side. From (0,0) to (10,0) with width 4, n is (0,2) and the quad spans
  // y from -2 to 2.
  Vec2 n = Vec2{-d.y, d.x} * (widthPx * 0.5f);
  Vec2 p[4] = {a - n, b - n, b + n, a + n};
  Vec2 c{(w->u0 + w->u1) * 0.5f, (w->v0 + w->v1) * 0.5f};
  Vec2 uv[4] = {c, c, c, c};
  quad(p, uv, toSdlColor(color));
}

// The text is drawn at its texture's own size and only positioned by the rectangle; longer text
// runs over the edges, as nothing is scaled or clipped.
void ScreenPainter::text(const std::string& utf8, const RectPx& r, float sizePx, Color color, TextAlign align,
                         bool bold) {
  if (utf8.empty() || color.a <= 0) return;
  int size = TextCache::clampSize(sizePx);
  Texture* t = TextCache::get().texture(utf8, size, bold);
  if (!t) return;
  begin(t);
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  float x = align == TextAlign::Left ? r.x : align == TextAlign::Right ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
  float y = r.y + (r.h - h) * 0.5f;
  // Whole pixel positions keep the glyphs from being blurred by filtering. Centring a 40 px text
  // in a 101 px box at x = 10 gives 40.5, which becomes 41.
  x = std::round(x);
  y = std::round(y);
  Vec2 p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad(p, uv, toSdlColor(color));
}

// Uses the same size clamping as text(), so the measurement fits what is drawn.
Vec2 ScreenPainter::measureText(const std::string& utf8, float sizePx, bool bold) {
  return TextCache::get().measure(utf8, TextCache::clampSize(sizePx), bold);
}

void ScreenPainter::flush(GeometryBatch& batch, float screenHeight) {
  auto flipped = [screenHeight](SDL_Vertex v) {
    v.position.y = screenHeight - v.position.y;
    return v;
  };
  for (const Segment& s : segments_) {
    // A segment can be empty, for example when slicedSprite() skipped all of its cells.
    if (s.indexCount == 0) continue;
    batch.use(s.texture ? s.texture->sdl() : nullptr, BlendMode::Alpha);
    const int* idx = indices_.data() + s.firstIndex;
    for (int i = 0; i < s.indexCount;) {
      // A quad of quad() goes through the batch's own quad step (the software
      // renderer's fixes for quarter turns and large quads); other triangles as they are.
      const int a = idx[i];
      // The length test comes first, so the pattern is never read past the end of the segment.
      if (i + 6 <= s.indexCount && idx[i + 1] == a + 1 && idx[i + 2] == a + 2 && idx[i + 3] == a &&
          idx[i + 4] == a + 2 && idx[i + 5] == a + 3) {
        const SDL_Vertex* q = vertices_.data() + a;
        const SDL_Color c = q[0].color;
        auto same = [&c](const SDL_Color& d) { return d.r == c.r && d.g == c.g && d.b == c.b && d.a == c.a; };
        // The batch's quad takes a single colour, so four vertices with differing colours have to
        // go on as separate triangles.
        if (same(q[1].color) && same(q[2].color) && same(q[3].color)) {
          Vec2 p[4], uv[4];
          for (int k = 0; k < 4; ++k) {
            // Flips y: at a screen height of 1080, y = 100 becomes 980.
            p[k] = {q[k].position.x, screenHeight - q[k].position.y};
            uv[k] = {q[k].tex_coord.x, q[k].tex_coord.y};
          }
          batch.quad(p, uv, c);
          i += 6;
          continue;
        }
      }
      int base = 0;
      SDL_Vertex* v = batch.vertices(3, base);
      for (int k = 0; k < 3; ++k) v[k] = flipped(vertices_[idx[i + k]]);
      batch.index(base, base + 1, base + 2);
      i += 3;
    }
  }
  discard();
}

void ScreenPainter::discard() {
  vertices_.clear();
  indices_.clear();
  segments_.clear();
}

}  // namespace engine
