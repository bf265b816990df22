/*
 * Holds solid ground as float polygons and changes them with the Clipper library, which works on
 * integers. A cut or refill converts the outline and the stamp to the grid, runs the boolean
 * operation, cleans the result and converts it back. The rectangle must be set first, since
 * refills are limited to it and the full area is measured against it. The queries read the stored
 * paths.
 */
#include "engine/ground/GroundRegion.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;

IntPoint toGrid(Vec2 p) {
  return {static_cast<cInt>(std::llround(static_cast<double>(p.x) * GroundRegion::kGrid)),
          static_cast<cInt>(std::llround(static_cast<double>(p.y) * GroundRegion::kGrid))};
}

Vec2 fromGrid(const IntPoint& p) {
  return {static_cast<float>(p.X / static_cast<double>(GroundRegion::kGrid)),
          static_cast<float>(p.Y / static_cast<double>(GroundRegion::kGrid))};
}

ClipperLib::Path toClipper(const GroundRegion::Path& path) {
  ClipperLib::Path out;
  out.reserve(path.size());
  // Points that are not finite are dropped, as rounding them to an integer gives no usable value.
  for (Vec2 p : path)
    if (isFinite(p)) out.push_back(toGrid(p));
  return out;
}

ClipperLib::Paths toClipper(const std::vector<GroundRegion::Path>& paths) {
  ClipperLib::Paths out;
  out.reserve(paths.size());
  for (auto& p : paths) out.push_back(toClipper(p));
  return out;
}

// The corners run counter-clockwise from the minimum, as outer boundaries must.
ClipperLib::Path rectangle(Vec2 min, Vec2 max) {
  return {toGrid(min), toGrid({max.x, min.y}), toGrid(max), toGrid({min.x, max.y})};
}

}  // namespace

// Corners may come in either order. A rectangle without width or height leaves no path but still
// counts as intact.
void GroundRegion::setRectangle(Vec2 min, Vec2 max) {
  rectMin_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
  rectMax_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
  paths_.clear();
  if (rectMax_.x - rectMin_.x > 0 && rectMax_.y - rectMin_.y > 0) {
    ClipperLib::Path r = rectangle(rectMin_, rectMax_);
    Path p;
    for (auto& q : r) p.push_back(fromGrid(q));
    paths_.push_back(std::move(p));
  }
  intact_ = true;
}

bool GroundRegion::subtract(const Path& polygon) { return apply(polygon, true); }
bool GroundRegion::add(const Path& polygon) { return apply(polygon, false); }

bool GroundRegion::apply(const Path& polygon, bool subtract) {
  ClipperLib::Path stamp = toClipper(polygon);
  // A stamp that collapses to a line or point on the grid ends here and leaves the paths alone.
  if (stamp.size() < 3 || ClipperLib::Area(stamp) == 0) return false;
  const double before = area();

  ClipperLib::Paths solution;
  ClipperLib::Clipper c;
  // With non-zero filling, a stamp of either winding counts as solid, while a clockwise hole
  // cancels the boundary around it.
  c.AddPaths(toClipper(paths_), ClipperLib::ptSubject, true);
  c.AddPath(stamp, ClipperLib::ptClip, true);
  if (subtract) {
    c.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } else {
    // The stamp may hang over the sides, so the union is cut back to the rectangle in a second
    // pass.
    ClipperLib::Paths merged;
    c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Clipper limit;
    limit.AddPaths(merged, ClipperLib::ptSubject, true);
    limit.AddPath(rectangle(rectMin_, rectMax_), ClipperLib::ptClip, true);
    limit.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  // The gap is given in grid steps: 0.05 units are 50 steps.
  ClipperLib::CleanPolygons(solution, kMinVertexGap * kGrid);

  // In square grid steps this is 20000. Holes have negative area, hence the absolute value below;
  // holes under the limit are dropped too and so become solid.
  const double minArea = static_cast<double>(kMinPieceArea) * kGrid * kGrid;
  std::vector<Path> next;
  next.reserve(solution.size());
  for (auto& p : solution) {
    if (p.size() < 3 || std::fabs(ClipperLib::Area(p)) < minArea) continue;
    Path out;
    out.reserve(p.size());
    for (auto& q : p) out.push_back(fromGrid(q));
    next.push_back(std::move(out));
  }
  paths_ = std::move(next);

  const double now = area();
  const bool changed = std::fabs(now - before) > 1e-4;
  // Refilling everything makes the area intact again (the plain rectangle).
  const double full = static_cast<double>(rectMax_.x - rectMin_.x) * (rectMax_.y - rectMin_.y);
  if (!subtract && std::fabs(now - full) < 1e-4 * std::max(1.0, full))
    setRectangle(rectMin_, rectMax_);
  else if (changed)
    intact_ = false;
  return changed;
}

int GroundRegion::pointCount() const {
  int n = 0;
  for (auto& p : paths_) n += static_cast<int>(p.size());
  return n;
}

bool GroundRegion::bounds(Vec2& min, Vec2& max) const {
  if (paths_.empty()) return false;
  min = {kMaxFloat, kMaxFloat};
  max = {-kMaxFloat, -kMaxFloat};
  for (auto& path : paths_)
    for (Vec2 p : path) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  return true;
}

bool GroundRegion::contains(Vec2 p) const {
  IntPoint q = toGrid(p);
  int inside = 0;
  for (auto& path : paths_) {
    // Clipper answers 1 inside, 0 outside and -1 on the edge. A point in a hole is inside two
    // paths, so its even count means not solid.
    int r = ClipperLib::PointInPolygon(q, toClipper(path));
    if (r < 0) return true;  // on a boundary
    inside += r;
  }
  return inside % 2 == 1;
}

float GroundRegion::area() const {
  // The shoelace sum is signed: clockwise holes count negative and subtract themselves.
  double a = 0;
  for (auto& path : paths_) {
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 p = path[i], q = path[(i + 1) % n];
      a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
  }
  return static_cast<float>(a * 0.5);
}

bool GroundRegion::onRectangleBoundary(Vec2 a, Vec2 b) const {
  // Allows 1.5 grid steps for rounding. Both ends must lie on the same side, so a cut across a
  // corner is not taken for boundary.
  const float eps = 1.5f / kGrid;
  auto same = [eps](float u, float v) { return std::fabs(u - v) <= eps; };
  return (same(a.x, rectMin_.x) && same(b.x, rectMin_.x)) || (same(a.x, rectMax_.x) && same(b.x, rectMax_.x)) ||
         (same(a.y, rectMin_.y) && same(b.y, rectMin_.y)) || (same(a.y, rectMax_.y) && same(b.y, rectMax_.y));
}

GroundRegion::Path ellipsePolygon(Vec2 center, Vec2 size) {
  const float rx = std::fabs(size.x) * 0.5f, ry = std::fabs(size.y) * 0.5f;
  GroundRegion::Path out;
  if (rx <= 0 || ry <= 0) return out;
  // Estimates the circumference from the root mean square radius. A circle of diameter 12 gives
  // 37.7 and so 38 vertices; one of diameter 2 gives 7, raised to 16.
  const float rim = 2 * kPi * std::sqrt((rx * rx + ry * ry) * 0.5f);
  const int n = std::clamp(static_cast<int>(std::ceil(rim)), 16, 96);
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    // Rising angles give counter-clockwise order, and the first point is not repeated at the end.
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  return out;
}

}  // namespace engine
