#pragma once
// A line of constant width in screen pixels through world points (depth 0), drawn on
// top of the world. Its texture repeats along the length: one repetition covers
// width x (texture width / height) / textureScale pixels. Continuous: one strip with
// mitred joins.
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class ThickLine : public Drawable {
 public:
  float widthPx = 20;
  Color color = Color::green();
  float textureScale = 1;
  std::vector<Vec2> points;  // world

  void addPoint(Vec2 world) { points.push_back(world); }
  void clear() { points.clear(); }
  int pointCount() const { return static_cast<int>(points.size()); }

  // The repeated texture, by resource path ("" or missing: plain colour).
  void setTexture(const std::string& path);
  void setTexture(const Sprite* s) { texture_ = s; texturePath_ = s ? s->path : std::string(); }
  const Sprite* texture() const { return texture_; }
  const std::string& texturePath() const { return texturePath_; }

  bool drawnOnTop() const override { return true; }
  bool draw(DrawContext& ctx) override;

 private:
  const Sprite* texture_ = nullptr;
  std::string texturePath_;
  std::vector<Vec2> px_, off_;
};

}  // namespace engine
