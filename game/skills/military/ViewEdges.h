#pragma once
// The view edges the military skills place their vehicles by, through the camera manager
// (the engine camera's view when there is none, as in small test scenes).
#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

// The camera's x.
float ViewCenterX();
// x of the left edge and y of the top edge of the current view.
engine::Vec2 ViewLeftTop();

// The view's edges at the starting zoom, around the camera's current position.
struct OriginalEdges {
  float left = 0, right = 0, top = 0;
};
OriginalEdges OriginalViewEdges();

}  // namespace Dovrel::Kestrune
