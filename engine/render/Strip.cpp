/*
 * Turns a polyline into a ribbon of triangles in a GeometryBatch. stripNormal derives each point's
 * offset direction and widening from the segments on either side, and appendStrip places two
 * vertices per point along that offset.
 */
#include "engine/render/Strip.h"

#include <algorithm>

namespace engine {

namespace {
// Direction of segment i -> i+1, looking past zero-length segments.
Vec2 segmentDir(const Vec2* p, int n, int i) {
  for (int j = i; j + 1 < n; ++j) {
    Vec2 d = (p[j + 1] - p[j]).normalized();
    if (d != Vec2{}) return d;
  }
  for (int j = i; j > 0; --j) {
    Vec2 d = (p[j] - p[j - 1]).normalized();
    if (d != Vec2{}) return d;
  }
  return {1, 0};
}
}  // namespace

void stripNormal(const Vec2* p, int n, int i, Vec2& normal, float& miter) {
  Vec2 in = i > 0 ? segmentDir(p, n, i - 1) : segmentDir(p, n, 0);
  Vec2 out = i + 1 < n ? segmentDir(p, n, i) : in;
  // The two directions cancel out on a full reversal, so the outgoing one then stands in for the
  // average.
  Vec2 t = (in + out).normalized();
  if (t == Vec2{}) t = out;
  normal = {-t.y, t.x};
  Vec2 nIn{-in.y, in.x};
  // A right-angle turn gives cosHalf 0.71 and miter 1.41, which keeps the ribbon's width constant
  // through the bend.
  float cosHalf = Vec2::dot(normal, nIn);
  miter = 1.0f / std::max(cosHalf, 0.5f);  // at most twice the width at sharp turns
}

void appendStrip(GeometryBatch& batch, const Vec2* p, const float* hw, const SDL_Color* c, int n, Vec2 uv) {
  if (n < 2) return;
  int base = 0;
  SDL_Vertex* v = batch.vertices(2 * n, base);
  for (int i = 0; i < n; ++i) {
    Vec2 normal;
    float miter;
    stripNormal(p, n, i, normal, miter);
    Vec2 off = normal * (hw[i] * miter);
    Vec2 a = p[i] + off, b = p[i] - off;
    v[2 * i] = {{a.x, a.y}, c[i], {uv.x, uv.y}};
    v[2 * i + 1] = {{b.x, b.y}, c[i], {uv.x, uv.y}};
  }
  // Neighbouring quads share the vertex pair at their common point, so joins have no gap.
  for (int i = 0; i + 1 < n; ++i) {
    int k = base + 2 * i;
    batch.index(k, k + 1, k + 3);
    batch.index(k, k + 3, k + 2);
  }
}

}  // namespace engine
