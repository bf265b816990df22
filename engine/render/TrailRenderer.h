#pragma once
// A ribbon behind a moving node: a point is added whenever the node has moved
// minVertexDistance since the last one; points expire after `time` seconds of game
// time. Width and colour run from the head (0) to the tail (1) by the points' age.
// clear() drops every point (do it after placing a pooled object, before it shows).
// Deactivating the node clears it too.
#include <vector>

#include "engine/render/Curves.h"
#include "engine/render/Drawable.h"

namespace engine {

class TrailRenderer : public Drawable {
 public:
  float time = 1;  // seconds a point lives
  float startWidth = 0.2f, endWidth = 0;
  Gradient color;  // over the trail, head to tail
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void clear();
  int pointCount() const { return static_cast<int>(points_.size() - first_); }

  void simulate(float dt);
  bool draw(DrawContext& ctx) override;
  void advance(float dt) override { simulate(dt); }
  bool advances() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Point {
    Vec2 pos;
    float age;
  };
  std::vector<Point> points_;  // oldest first, from first_
  size_t first_ = 0;
  // Scratch for drawing.
  std::vector<Vec2> px_;
  std::vector<float> hw_;
  std::vector<SDL_Color> col_;
};

}  // namespace engine
