#include "engine/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

enum : uint8_t { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

float coord(const SDL_Vertex& v, int axis) { return axis == 0 ? v.position.x : v.position.y; }

SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto c8 = [t](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
  };
  auto f = [t](float x, float y) { return x + (y - x) * t; };
  return {{f(a.position.x, b.position.x), f(a.position.y, b.position.y)},
          {c8(a.color.r, b.color.r), c8(a.color.g, b.color.g), c8(a.color.b, b.color.b), c8(a.color.a, b.color.a)},
          {f(a.tex_coord.x, b.tex_coord.x), f(a.tex_coord.y, b.tex_coord.y)}};
}

// One Sutherland-Hodgman pass: keeps the part with coord >= limit (keepAbove) or <= limit.
int clipEdge(const SDL_Vertex* in, int n, SDL_Vertex* out, int axis, float limit, bool keepAbove) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % n];
    float ca = coord(a, axis), cb = coord(b, axis);
    bool ia = keepAbove ? ca >= limit : ca <= limit;
    bool ib = keepAbove ? cb >= limit : cb <= limit;
    if (ia) out[m++] = a;
    if (ia != ib) out[m++] = mix(a, b, (limit - ca) / (cb - ca));
  }
  return m;
}

}  // namespace

int clipTriangle(const SDL_Vertex tri[3], Vec2 lo, Vec2 hi, SDL_Vertex out[kMaxClippedVertices]) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(tri[i].position.x) || !std::isfinite(tri[i].position.y)) return 0;
  // Each pass adds at most one vertex to a convex polygon: 3 -> 7.
  SDL_Vertex tmp[kMaxClippedVertices];
  int n = clipEdge(tri, 3, tmp, 0, lo.x, true);
  n = clipEdge(tmp, n, out, 0, hi.x, false);
  n = clipEdge(out, n, tmp, 1, lo.y, true);
  n = clipEdge(tmp, n, out, 1, hi.y, false);
  return n;
}

void GeometryBatch::begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  texture_ = nullptr;
  blend_ = BlendMode::Alpha;
  vertices_.clear();
  indices_.clear();
  pendingQuads_.clear();
  pendingLoose_ = 0;
  item_ = nullptr;
  software_ = false;
  SDL_RendererInfo info{};
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
    software_ = std::string_view(info.name) == "software";
  SDL_Rect vp{0, 0, 0, 0};
  if (renderer) SDL_RenderGetViewport(renderer, &vp);
  if (vp.w > 0 && vp.h > 0) {
    clipLo_ = {-kClipMargin, -kClipMargin};
    clipHi_ = {static_cast<float>(vp.w) + kClipMargin, static_cast<float>(vp.h) + kClipMargin};
  }
}

void GeometryBatch::use(SDL_Texture* texture, BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  flush();
  texture_ = texture;
  blend_ = blend;
}

SDL_Vertex* GeometryBatch::vertices(int count, int& base) {
  base = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + count);
  return vertices_.data() + base;
}

void GeometryBatch::emitQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color) {
  int base = 0;
  SDL_Vertex* v = vertices(4, base);
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}};
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool GeometryBatch::quarterTurned(const Vec2 p[4], const Vec2 uv[4]) {
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool upright = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!across && !upright) return false;
  // Along the first edge the picture's u must change when that edge runs across the
  // screen, and stay when it runs up it; otherwise the picture is turned a quarter.
  const bool uChanges = uv[0].x != uv[1].x;
  return across ? !uChanges : uChanges;
}

float GeometryBatch::softwareAreaLimit() const {
  // SDL's software rasteriser multiplies a triangle's doubled area (in half pixels)
  // by texel coordinates in 32 bits; large textured triangles overflow it.
  if (!software_ || !texture_) return 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
  return static_cast<float>(1 << 30) / (4.0f * static_cast<float>(std::max({w, h, 1})));
}

void GeometryBatch::quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color) {
  ++quads_;
  if (list_) pendingQuads_.push_back({item_, {p[0], p[1], p[2], p[3]}, {uv[0], uv[1], uv[2], uv[3]}, color});
  if (!software_ || !texture_) {
    emitQuad(p, uv, color);
    return;
  }
  // SDL's software renderer copies a quad with exactly axis-aligned corners as a
  // rectangle, which cannot turn the picture: a quarter-turned one is moved off the
  // axes by a fraction of a pixel (it draws to whole pixels) so its triangles are drawn.
  auto emit = [this, color](Vec2 c[4], const Vec2 cuv[4]) {
    if (quarterTurned(c, cuv)) c[2].x += kAxisBreak;
    emitQuad(c, cuv, color);
  };
  Vec2 q[4] = {p[0], p[1], p[2], p[3]};
  // A quad too large for the rasteriser is cut into a grid of equal cells whose
  // corners are shared exactly, so no seam opens between the pieces (halving single
  // triangles would leave T-junctions along the diagonal).
  const float limit = softwareAreaLimit();
  const float area = std::max(std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x)),
                              std::fabs((q[2].x - q[0].x) * (q[3].y - q[0].y) - (q[2].y - q[0].y) * (q[3].x - q[0].x)));
  const int n = area > limit && std::isfinite(area)
                    ? std::min(kMaxQuadCuts, static_cast<int>(std::ceil(std::sqrt(area / limit))))
                    : 1;
  if (n <= 1) {
    emit(q, uv);
    return;
  }
  auto lerp = [](Vec2 a, Vec2 b, float t) { return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  auto at = [&](const Vec2 c[4], int i, int j) {
    const float s = static_cast<float>(i) / n, t = static_cast<float>(j) / n;
    return lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      Vec2 cell[4] = {at(q, i, j), at(q, i + 1, j), at(q, i + 1, j + 1), at(q, i, j + 1)};
      const Vec2 cellUv[4] = {at(uv, i, j), at(uv, i + 1, j), at(uv, i + 1, j + 1), at(uv, i, j + 1)};
      emit(cell, cellUv);
    }
}

uint8_t GeometryBatch::outcode(const SDL_Vertex& v) const {
  // Written so that NaN counts as outside on every side.
  uint8_t c = 0;
  if (!(v.position.x >= clipLo_.x)) c |= kLeft;
  if (!(v.position.x <= clipHi_.x)) c |= kRight;
  if (!(v.position.y >= clipLo_.y)) c |= kTop;
  if (!(v.position.y <= clipHi_.y)) c |= kBottom;
  return c;
}

float GeometryBatch::twiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

void GeometryBatch::emitSplit(const SDL_Vertex tri[3], float areaLimit) {
  // Halves the longest edge until every piece is small enough (depth first).
  constexpr int kStack = 48;
  SDL_Vertex stack[kStack][3];
  int top = 0;
  std::copy(tri, tri + 3, stack[top++]);
  while (top > 0) {
    SDL_Vertex t[3];
    --top;
    std::copy(stack[top], stack[top] + 3, t);
    if (twiceArea(t[0], t[1], t[2]) <= areaLimit || top + 2 > kStack) {
      int base = static_cast<int>(vertices_.size());
      vertices_.insert(vertices_.end(), t, t + 3);
      indices_.insert(indices_.end(), {base, base + 1, base + 2});
      continue;
    }
    auto len = [&](int i) {
      const SDL_Vertex &p = t[i], &q = t[(i + 1) % 3];
      float dx = q.position.x - p.position.x, dy = q.position.y - p.position.y;
      return dx * dx + dy * dy;
    };
    int e = 0;
    if (len(1) > len(e)) e = 1;
    if (len(2) > len(e)) e = 2;
    const SDL_Vertex &p = t[e], &q = t[(e + 1) % 3], &r = t[(e + 2) % 3];
    SDL_Vertex m = mix(p, q, 0.5f);
    SDL_Vertex* first = stack[top++];
    first[0] = p, first[1] = m, first[2] = r;
    SDL_Vertex* second = stack[top++];
    second[0] = m, second[1] = q, second[2] = r;
  }
}

bool GeometryBatch::prepare() {
  const float areaLimit = softwareAreaLimit();
  const size_t nv = vertices_.size();
  const size_t ni = indices_.size() - indices_.size() % 3;
  auto valid = [nv](int i) { return i >= 0 && static_cast<size_t>(i) < nv; };
  codes_.resize(nv);
  uint8_t any = 0;
  for (size_t i = 0; i < nv; ++i) any |= codes_[i] = outcode(vertices_[i]);
  bool tooBig = false;
  if (areaLimit > 0)
    for (size_t k = 0; k < ni && !tooBig; k += 3)
      tooBig = valid(indices_[k]) && valid(indices_[k + 1]) && valid(indices_[k + 2]) &&
               twiceArea(vertices_[indices_[k]], vertices_[indices_[k + 1]], vertices_[indices_[k + 2]]) > areaLimit;
  if (any == 0 && !tooBig) return true;  // the usual case: small and on screen

  // Rebuilt triangles go after the collected vertices; the originals stay unreferenced.
  pending_.swap(indices_);
  indices_.clear();
  for (size_t k = 0; k < ni; k += 3) {
    int a = pending_[k], b = pending_[k + 1], c = pending_[k + 2];
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    uint8_t ca = codes_[a], cb = codes_[b], cc = codes_[c];
    if (ca & cb & cc) continue;  // wholly beyond one edge
    bool big = areaLimit > 0 && twiceArea(vertices_[a], vertices_[b], vertices_[c]) > areaLimit;
    if ((ca | cb | cc) == 0 && !big) {
      indices_.insert(indices_.end(), {a, b, c});
      continue;
    }
    SDL_Vertex tri[3] = {vertices_[a], vertices_[b], vertices_[c]};
    SDL_Vertex poly[kMaxClippedVertices];
    int n = (ca | cb | cc) == 0 ? 3 : clipTriangle(tri, clipLo_, clipHi_, poly);
    if ((ca | cb | cc) == 0) std::copy(tri, tri + 3, poly);
    for (int i = 1; i + 1 < n; ++i) {
      SDL_Vertex piece[3] = {poly[0], poly[i], poly[i + 1]};
      if (areaLimit > 0) {
        emitSplit(piece, areaLimit);
      } else {
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), piece, piece + 3);
        indices_.insert(indices_.end(), {base, base + 1, base + 2});
      }
    }
  }
  return !indices_.empty();
}

void GeometryBatch::flush() {
  if (indices_.empty() || !renderer_ || !prepare()) {
    vertices_.clear();
    indices_.clear();
    pendingQuads_.clear();
    pendingLoose_ = 0;
    return;
  }
  SDL_BlendMode mode = blend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (texture_)
    SDL_SetTextureBlendMode(texture_, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++batches_;
  vertexCount_ += static_cast<int>(vertices_.size());
  if (list_) list_->runs.push_back({texture_, blend_, vertices_, indices_, std::move(pendingQuads_), pendingLoose_});
  vertices_.clear();
  indices_.clear();
  pendingQuads_.clear();
  pendingLoose_ = 0;
}

}  // namespace engine
