/*
 * Turns point sets into counter-clockwise convex polygons. The decomposition cleans and orients
 * the outline, returns it whole if it is already convex and small enough, and otherwise cuts
 * triangles off a ring of vertex indices and joins them again across shared edges. Pieces are held
 * as indices into one point array until the end, so neighbours can be matched by exact index
 * instead of by comparing coordinates. The hull is independent of that path and shares only the
 * area helpers.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

// Point strictly inside or on the triangle abc (counter-clockwise).
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
  return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

// Checks the turn at every corner, wrapping at the end. The tolerance lets flat corners pass, so a
// merged piece may keep a vertex in the middle of a straight side.
bool convexPiece(const std::vector<int>& idx, const std::vector<Vec2>& pts, float eps) {
  size_t n = idx.size();
  for (size_t i = 0; i < n; ++i)
    if (cross(pts[idx[i]], pts[idx[(i + 1) % n]], pts[idx[(i + 2) % n]]) < -eps) return false;
  return true;
}

// Removes repeated and collinear vertices of a closed outline.
void simplify(std::vector<Vec2>& p, float eps) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
      // The cross product is the longer edge times the third point's distance from its line, so
      // scaling eps by that length makes the test a distance test.
      float scale = std::max((cur - prev).length(), (next - cur).length());
      if ((cur - prev).length() <= eps || std::fabs(cross(prev, cur, next)) <= eps * scale) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // The next vertex has moved into this slot, so it is visited again. At index 0 the
        // unsigned value wraps and the loop's increment brings it back to 0.
        --i;
      }
    }
  }
}

}  // namespace

// Sorts the points by x, then y, and builds the lower and upper chains in one array, popping
// corners that do not turn left. The input is replaced only on success.
bool convexHull(std::vector<Vec2>& points, float weld, float minArea) {
  std::vector<Vec2> pts;
  for (Vec2 p : points) {
    bool dup = false;
    for (Vec2 q : pts)
      if ((p - q).sqrLength() < weld * weld) dup = true;
    if (!dup) pts.push_back(p);
  }
  if (pts.size() < 3) return false;
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Starts left of the rightmost point, which already ends the lower chain; t keeps the upper
  // chain from popping that chain's points.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  if (hull.size() < 3 || signedArea(hull) < minArea) return false;
  points = std::move(hull);
  return true;
}

bool decomposeConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces) {
  pieces.clear();
  std::vector<Vec2> pts = outline;
  float extent = 0;
  for (Vec2 p : pts) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  // Tolerance grows with the largest coordinate, as float error does: an extent of 100 gives
  // 0.0001, and anything up to 1 gives 0.000001.
  float eps = std::max(extent, 1.0f) * 1e-6f;
  if (pts.size() >= 2 && (pts.front() - pts.back()).length() <= eps) pts.pop_back();
  simplify(pts, eps);
  if (pts.size() < 3) return false;
  float area = signedArea(pts);
  if (std::fabs(area) <= eps * eps) return false;
  if (area < 0) std::reverse(pts.begin(), pts.end());

  const int n = static_cast<int>(pts.size());
  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i;
  if (n <= maxVertices && convexPiece(all, pts, eps)) {
    pieces.push_back(pts);
    return true;
  }

  // Ear clipping into triangles.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring = all;
  int guard = 0;
  while (ring.size() > 3 && guard++ < 4 * n * n) {
    const int m = static_cast<int>(ring.size());
    int ear = -1;
    for (int i = 0; i < m && ear < 0; ++i) {
      int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
      if (cross(pts[a], pts[b], pts[c]) <= eps) continue;  // reflex or flat
      bool empty = true;
      for (int k : ring) {
        if (k == a || k == b || k == c) continue;
        // A vertex on the triangle's border also counts as inside and blocks the ear.
        if (inTriangle(pts[k], pts[a], pts[b], pts[c], eps)) {
          empty = false;
          break;
        }
      }
      if (empty) ear = i;
    }
    if (ear < 0) {
      // Numerically stuck (nearly self-touching outline): clip the most convex corner.
      float best = -1e30f;
      for (int i = 0; i < m; ++i) {
        float c = cross(pts[ring[(i + m - 1) % m]], pts[ring[i]], pts[ring[(i + 1) % m]]);
        if (c > best) best = c, ear = i;
      }
    }
    int a = ring[(ear + m - 1) % m], b = ring[ear], c = ring[(ear + 1) % m];
    // A flat corner still leaves the ring but yields no triangle.
    if (cross(pts[a], pts[b], pts[c]) > eps) polys.push_back({a, b, c});
    ring.erase(ring.begin() + ear);
  }
  if (ring.size() == 3 && cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > eps) polys.push_back(ring);

  // Merge pieces across shared diagonals while they stay convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < polys.size() && !merged; ++p) {
      for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
        const auto& P = polys[p];
        const auto& Q = polys[q];
        // The two shared vertices count once: two triangles give 3 + 3 - 2 = 4.
        if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
        for (size_t i = 0; i < P.size() && !merged; ++i) {
          int a = P[i], b = P[(i + 1) % P.size()];
          for (size_t j = 0; j < Q.size(); ++j) {
            // Both pieces wind the same way, so a shared edge runs in opposite directions in them.
            if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
            std::vector<int> m;
            // For P = 0,1,2 and Q = 0,2,3 the shared edge is 2 to 0, and the result is 0,1,2,3.
            for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(i + 1 + k) % P.size()]);  // b .. a
            for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(j + k) % Q.size()]);      // after a .. before b
            if (convexPiece(m, pts, eps)) {
              polys[p] = std::move(m);
              // As q is greater than p, P stays valid for the loop condition that still reads it.
              // The flag then ends the scans and the search restarts.
              polys.erase(polys.begin() + static_cast<long>(q));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }

  for (auto& poly : polys) {
    std::vector<Vec2> piece;
    for (int i : poly) piece.push_back(pts[i]);
    pieces.push_back(std::move(piece));
  }
  return !pieces.empty();
}

}  // namespace engine
