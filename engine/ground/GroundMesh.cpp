/*
 * Turns the outline of a region into triangle lists with a sweep from left to right. The x axis is
 * cut at the vertices and tile boundaries, and in each slab the edges that cross it are sorted by
 * height and paired into trapezoids. A trapezoid is split at the bottom of the textured band into
 * a textured and a plain part. A last pass over the outline adds the rim quads. Slabs are visited
 * in x order, so each chunk's triangles form one contiguous range.
 */
#include "engine/ground/GroundMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An outline edge that is not vertical, stored left to right, so yAt never divides by zero. The
// edge's direction is lost, which the even-odd pairing does not need. Clamping t keeps the height
// between the two end points.
struct Edge {
  double x0, y0, x1, y1;  // x0 < x1
  double yAt(double x) const {
    double t = (x - x0) / (x1 - x0);
    t = std::clamp(t, 0.0, 1.0);
    return y0 + (y1 - y0) * t;
  }
};

struct Pt {
  double x, y;
};

// Keeps the part of a convex polygon above (keepAbove) or below the line y = c.
int clipHorizontal(const Pt* in, int n, double c, bool keepAbove, Pt* out) {
  // Each corner inside is kept and each side that crosses the line adds the crossing point. A
  // convex polygon gains at most one corner, so a quad gives at most 5 points and fits the
  // caller's 8. Corners at heights 0, 0, 4, 4 clipped above 1 give heights 1, 4, 4, 1.
  int m = 0;
  auto inside = [&](const Pt& p) { return keepAbove ? p.y >= c : p.y <= c; };
  for (int i = 0; i < n; ++i) {
    const Pt& a = in[i];
    const Pt& b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) {
      // One end is inside and the other is not, so the heights differ and the divisor is not zero.
      double t = (c - a.y) / (b.y - a.y);
      out[m++] = {a.x + (b.x - a.x) * t, c};
    }
  }
  return m;
}

// Drops repeated neighbours; returns the new count.
int dedupe(Pt* p, int n) {
  // Works in place, since m never passes i. The closing loop compares the last points with the
  // first, because the polygon is closed.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (m > 0 && std::fabs(p[i].x - p[m - 1].x) < 1e-9 && std::fabs(p[i].y - p[m - 1].y) < 1e-9) continue;
    p[m++] = p[i];
  }
  while (m > 1 && std::fabs(p[0].x - p[m - 1].x) < 1e-9 && std::fabs(p[0].y - p[m - 1].y) < 1e-9) --m;
  return m;
}

}  // namespace

void GroundMesh::clear() {
  textured.clear();
  fill.clear();
  rim.clear();
  chunks.clear();
  minY = maxY = 0;
}

float GroundMesh::area() const {
  // Absolute triangle areas are summed, so the winding does not matter.
  double a = 0;
  auto tri = [](Vec2 p, Vec2 q, Vec2 r) {
    return 0.5 * std::fabs(static_cast<double>(q.x - p.x) * (r.y - p.y) - static_cast<double>(r.x - p.x) * (q.y - p.y));
  };
  for (size_t i = 0; i + 2 < textured.size(); i += 3) a += tri(textured[i].pos, textured[i + 1].pos, textured[i + 2].pos);
  for (size_t i = 0; i + 2 < fill.size(); i += 3) a += tri(fill[i], fill[i + 1], fill[i + 2]);
  return static_cast<float>(a);
}

void buildGroundMesh(const GroundRegion& region, Vec2 tileSize, float rimWidth, GroundMesh& out) {
  out.clear();
  Vec2 bmin, bmax;
  if (!region.bounds(bmin, bmax)) return;
  out.minY = bmin.y;
  out.maxY = bmax.y;

  const double left = region.rectMin().x, right = region.rectMax().x, top = region.rectMax().y;
  // A missing tile size falls back to the rectangle's, and the lower limit keeps the later
  // divisions away from zero.
  const double tileW = tileSize.x > 0 ? tileSize.x : std::max(1e-3, right - left);
  const double tileH = tileSize.y > 0 ? tileSize.y : std::max(1e-3, top - region.rectMin().y);
  const double bandBottom = top - tileH;

  // Edges and slab boundaries.
  std::vector<Edge> edges;
  std::vector<double> xs;
  for (auto& path : region.paths()) {
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = path[i], b = path[(i + 1) % n];
      xs.push_back(a.x);
      // A vertical edge bounds no trapezoid from above or below; its x is already noted as a cut.
      if (a.x == b.x) continue;
      if (a.x < b.x)
        edges.push_back({a.x, a.y, b.x, b.y});
      else
        edges.push_back({b.x, b.y, a.x, a.y});
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // Tile boundaries, unless a vertex already sits (almost) there.
  const double tol = 0.5 / GroundRegion::kGrid;
  // Only this sorted front part is searched below, as the tile boundaries are appended behind it.
  // A boundary closer than 0.0005 to a vertex is left out, which avoids sliver slabs.
  const size_t vertexXs = xs.size();
  for (double x = left + tileW; x < bmax.x; x += tileW) {
    if (x <= bmin.x) continue;
    auto it = std::lower_bound(xs.begin(), xs.begin() + vertexXs, x);
    bool near = (it != xs.begin() + vertexXs && *it - x < tol) || (it != xs.begin() && x - *(it - 1) < tol);
    if (!near) xs.push_back(x);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x0 < b.x0; });

  std::vector<int> active;
  std::vector<std::pair<double, int>> order;
  size_t next = 0;
  int chunkColumn = -1;
  auto uvOf = [&](const Pt& p, double columnLeft) {
    // A slab may reach slightly past its tile where a boundary was left out, so the coordinates
    // are clamped.
    float u = static_cast<float>(std::clamp((p.x - columnLeft) / tileW, 0.0, 1.0));
    float v = static_cast<float>(std::clamp((top - p.y) / tileH, 0.0, 1.0));
    return Vec2{u, v};
  };
  auto pos = [](const Pt& p) { return Vec2{static_cast<float>(p.x), static_cast<float>(p.y)}; };

  for (size_t s = 0; s + 1 < xs.size(); ++s) {
    const double xa = xs[s], xb = xs[s + 1];
    if (xb - xa < 1e-7) continue;
    // Edges are tested at the middle of the slab, where no vertex lies, so edges that meet at a
    // slab's side cause no ties.
    const double mid = 0.5 * (xa + xb);
    while (next < edges.size() && edges[next].x0 < mid) active.push_back(static_cast<int>(next++));
    active.erase(std::remove_if(active.begin(), active.end(), [&](int e) { return edges[e].x1 <= mid; }),
                 active.end());
    if (active.size() < 2) continue;

    order.clear();
    for (int e : active) order.push_back({edges[e].yAt(mid), e});
    std::sort(order.begin(), order.end());

    // With left -10 and tiles 4 wide, the slab from -6 to -5 has its middle at -5.5 and falls in
    // column 1, which starts at -6.
    const int column = static_cast<int>(std::floor((mid - left) / tileW));
    const double columnLeft = left + column * tileW;
    if (column != chunkColumn) {
      GroundMesh::Chunk c;
      c.x0 = static_cast<float>(xa);
      c.texBegin = c.texEnd = static_cast<uint32_t>(out.textured.size());
      c.fillBegin = c.fillEnd = static_cast<uint32_t>(out.fill.size());
      out.chunks.push_back(c);
      chunkColumn = column;
    }
    GroundMesh::Chunk& chunk = out.chunks.back();
    chunk.x1 = static_cast<float>(xb);

    // Going up, each first edge enters solid ground and the second leaves it. Heights 0, 3, 5, 8
    // give ground from 0 to 3 and 5 to 8, with a hole between.
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
      const Edge& lo = edges[order[k].second];
      const Edge& hi = edges[order[k + 1].second];
      Pt quad[4] = {{xa, lo.yAt(xa)}, {xb, lo.yAt(xb)}, {xb, hi.yAt(xb)}, {xa, hi.yAt(xa)}};
      Pt part[8];
      int n = dedupe(quad, 4);
      if (n < 3) continue;
      // Textured above the band's bottom.
      int m = dedupe(part, clipHorizontal(quad, n, bandBottom, true, part));
      for (int i = 1; i + 1 < m; ++i)
        for (const Pt* p : {&part[0], &part[i], &part[i + 1]}) out.textured.push_back({pos(*p), uvOf(*p, columnLeft)});
      // Plain fill below it.
      m = dedupe(part, clipHorizontal(quad, n, bandBottom, false, part));
      for (int i = 1; i + 1 < m; ++i)
        for (const Pt* p : {&part[0], &part[i], &part[i + 1]}) out.fill.push_back(pos(*p));
    }
    chunk.texEnd = static_cast<uint32_t>(out.textured.size());
    chunk.fillEnd = static_cast<uint32_t>(out.fill.size());
  }

  // Rims along the cut edges, on the solid (left) side.
  if (rimWidth > 0) {
    for (auto& path : region.paths()) {
      const size_t n = path.size();
      for (size_t i = 0; i < n; ++i) {
        Vec2 a = path[i], b = path[(i + 1) % n];
        if (region.onRectangleBoundary(a, b)) continue;
        Vec2 d = (b - a).normalized();
        if (d == Vec2{}) continue;
        // The direction turned a quarter to the left, where the solid lies. An edge running right
        // along the bottom gets an inward offset pointing up.
        Vec2 inward{-d.y * rimWidth, d.x * rimWidth};
        out.rim.push_back({a, 1});
        out.rim.push_back({b, 1});
        out.rim.push_back({b + inward, 0});
        out.rim.push_back({a, 1});
        out.rim.push_back({b + inward, 0});
        out.rim.push_back({a + inward, 0});
      }
    }
  }
}

}  // namespace engine
