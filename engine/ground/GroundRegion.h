#pragma once
// The solid area of a destructible sprite: a set of polygons in the node's local frame,
// cut and refilled by stamp polygons (polygon clipping on a fixed grid of 1/1000 unit).
//
// Paths are simple and do not cross; outer boundaries run counter-clockwise and holes
// clockwise (the solid is always on the left of an edge), which is what one-sided chain
// loops need. Vertices closer than kMinVertexGap are merged and slivers below
// kMinPieceArea dropped after every change, so the outline stays usable as a collider.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GroundRegion {
 public:
  static constexpr float kGrid = 1000.0f;         // grid steps per world unit
  static constexpr float kMinVertexGap = 0.05f;   // world units
  static constexpr float kMinPieceArea = 0.02f;   // square world units

  using Path = std::vector<Vec2>;

  // The untouched area: an axis-aligned rectangle.
  void setRectangle(Vec2 min, Vec2 max);
  Vec2 rectMin() const { return rectMin_; }
  Vec2 rectMax() const { return rectMax_; }

  // Removes the polygon (any winding, simple) from the area. False when nothing changed.
  bool subtract(const Path& polygon);
  // Adds the polygon back, limited to the untouched rectangle. False when nothing changed.
  bool add(const Path& polygon);

  const std::vector<Path>& paths() const { return paths_; }
  // The area is exactly the untouched rectangle.
  bool intact() const { return intact_; }
  int pointCount() const;
  // Bounds of all paths; false when the area is empty.
  bool bounds(Vec2& min, Vec2& max) const;
  // Inside or on the boundary.
  bool contains(Vec2 p) const;
  // Total area (holes subtracted), square units.
  float area() const;
  // Whether segment a-b lies on the untouched rectangle's boundary (not a cut edge).
  bool onRectangleBoundary(Vec2 a, Vec2 b) const;

 private:
  bool apply(const Path& polygon, bool subtract);

  std::vector<Path> paths_;
  Vec2 rectMin_, rectMax_;
  bool intact_ = true;
};

// A regular polygon approximating the ellipse of `size` (full width and height) about
// `center`, counter-clockwise, with about one vertex per world unit of its rim (16 to 96).
GroundRegion::Path ellipsePolygon(Vec2 center, Vec2 size);

}  // namespace engine
