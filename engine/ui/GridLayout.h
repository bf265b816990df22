#pragma once
// Lays out the node's active children in cells, in sibling order: left to right, then
// top to bottom. `columns` > 0 fixes the column count; 0 fits as many as the width
// allows. Children get top-left anchors, the cell size and their cell's position
// (their pivot is kept). Applied whenever a child's rectangle is read.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class RectTransform;

class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};  // reference units
  Vec2 spacing;             // between cells
  Vec2 padding;             // inside the rectangle: left and right, top and bottom
  int columns = 0;
  GridAlignment alignment = GridAlignment::UpperLeft;

  int activationOrder() const override { return kBuiltinOrder; }

  Vec2 getCellSize() const { return cellSize; }
  void setCellSize(Vec2 s) { cellSize = s; }
  // Columns used for `count` children in a rectangle `width` wide.
  int columnsFor(int count, float width) const;

  // Writes the child's anchors, size and position for its cell in a grid of
  // `gridSize`; false when the child takes no cell (it is inactive).
  bool placeChild(RectTransform& child, Vec2 gridSize) const;
};

}  // namespace engine
