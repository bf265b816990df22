#pragma once
// A polyline through points (world space by default, else in the node's space), with
// a width in world units tapering from `width` to `endWidth` and a colour from
// startColor to endColor.
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec2> points;
  float width = 0.1f;
  float endWidth = -1;  // < 0: same as width
  Color startColor = Color::white(), endColor = Color::white();
  bool useWorldSpace = true;
  bool visible = true;

  int positionCount() const { return static_cast<int>(points.size()); }
  // Grows with points at the origin, or drops the last ones.
  void setPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void setPosition(int i, Vec2 p) {
    if (i >= 0 && i < positionCount()) points[i] = p;
  }
  Vec2 position(int i) const { return i >= 0 && i < positionCount() ? points[i] : Vec2{}; }
  void addPoint(Vec2 p) { points.push_back(p); }
  void clear() { points.clear(); }
  void setColor(Color c) { startColor = endColor = c; }
  void show() { visible = true; }
  void hide() { visible = false; }

  bool draw(DrawContext& ctx) override;

 private:
  std::vector<Vec2> px_;
  std::vector<float> hw_;
  std::vector<SDL_Color> col_;
};

}  // namespace engine
