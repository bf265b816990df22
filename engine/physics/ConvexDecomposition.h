#pragma once
// Splits a simple polygon into convex pieces (ear clipping, then merging neighbouring
// pieces while they stay convex and within the vertex limit).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// `outline`: a simple polygon in any winding. Fills `pieces` with counter-clockwise
// convex polygons of at most maxVertices (>= 3) vertices. Returns false (and no pieces)
// when the outline is degenerate: fewer than three distinct points, or no area.
bool decomposeConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces);

// Convex hull (counter-clockwise, collinear points dropped) of points after merging
// those closer than `weld`. Returns false when fewer than three corners remain or the
// area is below minArea.
bool convexHull(std::vector<Vec2>& points, float weld, float minArea);

}  // namespace engine
