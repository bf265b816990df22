#pragma once
// Polylines as triangle strips in renderer pixels, with mitred joins (limited, so
// sharp turns do not spike).
#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/GeometryBatch.h"

namespace engine {

// Points, half widths and colours per point (n >= 2); `uv` is the texture point used
// for every vertex (a white texel for plain colour).
void appendStrip(GeometryBatch& batch, const Vec2* points, const float* halfWidths, const SDL_Color* colors, int n,
                 Vec2 uv);

// Unit normal of the join at point i (left of the direction of travel), and the factor
// by which the half width grows there (miter).
void stripNormal(const Vec2* points, int n, int i, Vec2& normal, float& miter);

}  // namespace engine
