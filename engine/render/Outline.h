#pragma once
// Traces the outline of the opaque area of an RGBA32 image: the outer boundary of the
// largest opaque region on a coarse grid (at most 64 cells a side), simplified with
// Douglas-Peucker until it has at most `maxPoints` points.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Points in pixels with the origin at the bottom-left and y up, counter-clockwise;
// empty when no pixel reaches `alphaThreshold`.
std::vector<Vec2> traceOutline(const uint8_t* rgba, int width, int height, int pitch, int maxPoints = 16,
                               int alphaThreshold = 128);

// Twice the signed area (positive: counter-clockwise).
float signedArea2(const std::vector<Vec2>& polygon);
bool pointInPolygon(const std::vector<Vec2>& polygon, Vec2 p);

}  // namespace engine
