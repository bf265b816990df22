#pragma once
// Enumerations of UI fields, authored by name ("center") or by number.
#include "engine/scene/EnumCodec.h"
#include "engine/render/Painter.h"

namespace engine {

// How a canvas turns the reference resolution into pixels.
enum class CanvasScaleMode {
  MatchWidthOrHeight,  // blend of width and height ratios by `matchWidthOrHeight`
  Expand,              // the smaller ratio: the whole reference area stays on screen
  Shrink,              // the larger ratio: the reference area covers the screen
};
KESTRUNE_NAMED_ENUM(CanvasScaleMode, {"matchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight},
                    {"expand", CanvasScaleMode::Expand}, {"shrink", CanvasScaleMode::Shrink});

// Where a grid puts its block of cells inside its rectangle.
enum class GridAlignment { UpperLeft, UpperCenter, MiddleCenter };
KESTRUNE_NAMED_ENUM(GridAlignment, {"upperLeft", GridAlignment::UpperLeft}, {"upperCenter", GridAlignment::UpperCenter},
                    {"middleCenter", GridAlignment::MiddleCenter});

// Painter's text alignment, for Text fields.
KESTRUNE_NAMED_ENUM(TextAlign, {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right});

}  // namespace engine
