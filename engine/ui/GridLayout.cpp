/*
 * Places one child per call, finding its cell by counting the active siblings before it. Nothing
 * is cached, so switching a sibling on or off shifts the later ones when they are next placed.
 * Each call walks all the children.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayout::columnsFor(int count, float width) const {
  int cols = columns;
  if (cols <= 0) {
    float step = cellSize.x + spacing.x;
    // One spacing is added back because n columns have n - 1 gaps: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3.
    float room = width - 2 * padding.x + spacing.x;
    cols = step > 0 ? static_cast<int>(std::floor(room / step)) : 1;
  }
  // At least 1, since placeChild() divides by it.
  return std::max(1, std::min(cols, std::max(count, 1)));
}

bool GridLayout::placeChild(RectTransform& child, Vec2 gridSize) const {
  const Node* self = node();
  const Node* me = child.node();
  if (!self || !me || !me->activeSelf()) return false;
  int index = -1, count = 0;
  for (const Node* c : self->children()) {
    if (!c->activeSelf()) continue;
    if (c == me) index = count;
    ++count;
  }
  if (index < 0) return false;

  int cols = columnsFor(count, gridSize.x);
  // Rounds up: 7 children in 3 columns take 3 rows.
  int rows = (count + cols - 1) / cols;
  int col = index % cols, row = index / cols;
  float contentW = cols * cellSize.x + (cols - 1) * spacing.x;
  float contentH = rows * cellSize.y + (rows - 1) * spacing.y;
  float offX = 0, offY = 0;
  if (alignment != GridAlignment::UpperLeft) offX = (gridSize.x - 2 * padding.x - contentW) * 0.5f;
  if (alignment == GridAlignment::MiddleCenter) offY = (gridSize.y - 2 * padding.y - contentH) * 0.5f;

  // Cell's top-left corner, from the grid's top-left corner (y down is negative).
  float left = padding.x + offX + col * (cellSize.x + spacing.x);
  float top = padding.y + offY + row * (cellSize.y + spacing.y);
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  child.sizeDelta = cellSize;
  // Converts the corner to the pivot's position: the first 100-unit cell with a centred pivot
  // gives (50, -50).
  child.anchoredPosition = {left + child.pivot.x * cellSize.x, -top - (1 - child.pivot.y) * cellSize.y};
  return true;
}

}  // namespace engine
