/*
 * Marks the grid cells holding opaque pixels, links cell sides that face empty cells into directed
 * edges, and walks these into closed loops. The largest loop loses its collinear points, is
 * simplified with a growing tolerance, and is scaled from grid corners to pixels last. signedArea2
 * chooses the loop; pointInPolygon stands apart from the tracing.
 */
#include "engine/render/Outline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Shoelace sum, wrapping from the last point to the first: the square (0,0), (1,0), (1,1), (0,1)
// gives 2, and an empty list 0.
float signedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

bool pointInPolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    // An end exactly at p.y counts as not above, so where the outline crosses that height at a
    // vertex only one of the two edges flips the result. The first test also rules out horizontal
    // edges, keeping the divisor non-zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.sqrLength();
  float t = len2 > 0 ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

// Douglas-Peucker on pts[first..last] (inclusive); appends kept points except `last`.
void simplifyChain(const std::vector<Vec2>& pts, size_t first, size_t last, float eps, std::vector<Vec2>& out) {
  float best = -1;
  size_t index = first;
  for (size_t i = first + 1; i < last; ++i) {
    float d = distanceToSegment(pts[i], pts[first], pts[last]);
    if (d > best) {
      best = d;
      index = i;
    }
  }
  // Here index lies strictly between first and last, so both parts are shorter and the recursion
  // ends. The split point is added once, by the second part.
  if (best > eps) {
    simplifyChain(pts, first, index, eps, out);
    simplifyChain(pts, index, last, eps, out);
  } else {
    out.push_back(pts[first]);
  }
}

std::vector<Vec2> simplifyClosed(const std::vector<Vec2>& loop, float eps) {
  // Split at the point farthest from the first, simplify both halves.
  size_t far = 0;
  float best = -1;
  for (size_t i = 1; i < loop.size(); ++i) {
    float d = (loop[i] - loop[0]).sqrLength();
    if (d > best) {
      best = d;
      far = i;
    }
  }
  // Repeating the first point lets the second half run back to the start; chains omit their last
  // point, so it is not duplicated.
  std::vector<Vec2> closed(loop);
  closed.push_back(loop[0]);
  std::vector<Vec2> out;
  simplifyChain(closed, 0, far, eps, out);
  simplifyChain(closed, far, closed.size() - 1, eps, out);
  return out;
}

}  // namespace

std::vector<Vec2> traceOutline(const uint8_t* px, int w, int h, int pitch, int maxPoints, int threshold) {
  if (!px || w <= 0 || h <= 0) return {};
  maxPoints = std::max(maxPoints, 3);
  // Rounded up so the longer side fits in 64 cells: 100 pixels give cell 2 and 50 cells.
  const int cell = std::max(1, (std::max(w, h) + 63) / 64);
  const int cw = (w + cell - 1) / cell, ch = (h + cell - 1) / cell;
  // Grid rows from the bottom.
  std::vector<uint8_t> filled(static_cast<size_t>(cw) * ch, 0);
  bool any = false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px + static_cast<size_t>(y) * pitch;
    int j = ch - 1 - y / cell;
    for (int x = 0; x < w; ++x)
      if (row[x * 4 + 3] >= threshold) {
        filled[static_cast<size_t>(j) * cw + x / cell] = 1;
        any = true;
      }
  }
  if (!any) return {};
  auto at = [&](int i, int j) { return i >= 0 && j >= 0 && i < cw && j < ch && filled[static_cast<size_t>(j) * cw + i]; };

  // Boundary edges, counter-clockwise around filled cells; at most two leave a vertex.
  const int vw = cw + 1;
  auto vid = [vw](int x, int y) { return y * vw + x; };
  std::vector<int> out(static_cast<size_t>(vw) * (ch + 1) * 2, -1);
  auto addEdge = [&](int a, int b) {
    int* slot = &out[static_cast<size_t>(a) * 2];
    (slot[0] < 0 ? slot[0] : slot[1]) = b;
  };
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) {
      if (!at(i, j)) continue;
      if (!at(i, j - 1)) addEdge(vid(i, j), vid(i + 1, j));
      if (!at(i + 1, j)) addEdge(vid(i + 1, j), vid(i + 1, j + 1));
      if (!at(i, j + 1)) addEdge(vid(i + 1, j + 1), vid(i, j + 1));
      if (!at(i - 1, j)) addEdge(vid(i, j + 1), vid(i, j));
    }

  // Walk loops, keeping the largest counter-clockwise one (an outer boundary).
  std::vector<Vec2> best;
  float bestArea = 0;
  std::vector<Vec2> loop;
  for (size_t start = 0; start < out.size(); ++start) {
    if (out[start] < 0) continue;
    loop.clear();
    int a = static_cast<int>(start / 2);
    int b = out[start];
    out[start] = -1;
    int first = a;
    while (true) {
      loop.push_back({static_cast<float>(a % vw), static_cast<float>(a / vw)});
      if (b == first) break;
      // Prefer the left turn at a vertex shared by two diagonal cells.
      int dx = b % vw - a % vw, dy = b / vw - a / vw;
      int* slot = &out[static_cast<size_t>(b) * 2];
      int pick = slot[0] >= 0 ? 0 : 1;
      if (slot[0] >= 0 && slot[1] >= 0) {
        int leftX = -dy, leftY = dx;
        int c1 = slot[1];
        // Filled cells lie to the left of their edges, so turning left stays on the same cell
        // instead of crossing to the one that touches it only at this corner.
        if (c1 % vw - b % vw == leftX && c1 / vw - b / vw == leftY) pick = 1;
      }
      int next = slot[pick];
      if (next < 0) break;  // not closed (cannot happen on a grid)
      slot[pick] = -1;
      a = b;
      b = next;
    }
    float area = signedArea2(loop);
    // Holes run clockwise and have negative area, so starting from 0 rejects them.
    if (area > bestArea) {
      bestArea = area;
      best = loop;
    }
  }
  if (best.size() < 3) return {};

  // Drop points in the middle of straight runs.
  std::vector<Vec2> corners;
  for (size_t i = 0, n = best.size(); i < n; ++i) {
    Vec2 prev = best[(i + n - 1) % n], cur = best[i], next = best[(i + 1) % n];
    Vec2 d1 = cur - prev, d2 = next - cur;
    if (d1.x * d2.y - d1.y * d2.x != 0) corners.push_back(cur);
  }
  std::vector<Vec2> simple = corners;
  // Each try starts again from corners, so errors do not add up. A result can shrink to two points
  // and maxPoints is at least 3, so the loop ends.
  for (float eps = 0.5f; static_cast<int>(simple.size()) > maxPoints; eps *= 1.5f) simple = simplifyClosed(corners, eps);
  if (simple.size() < 3) simple = corners.size() >= 3 ? std::vector<Vec2>(corners.begin(), corners.begin() + 3) : best;

  // Grid corners to pixels (y up), clamped to the image.
  for (Vec2& p : simple) {
    // Edge cells can stick out past the image: with w = h = 65 and cell 2, grid x 33 gives 66, cut
    // to 65, and grid y 0 gives -1, raised to 0.
    float x = std::min(p.x * cell, static_cast<float>(w));
    float yTop = (ch - p.y) * cell;
    p = {x, std::clamp(h - yTop, 0.0f, static_cast<float>(h))};
  }
  return simple;
}

}  // namespace engine
