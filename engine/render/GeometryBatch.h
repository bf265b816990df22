#pragma once
// Collects triangles for SDL_RenderGeometry in large reused arrays and submits them
// once per run of equal texture and blend mode.
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"

namespace engine {

inline SDL_Color toSdlColor(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

class GeometryBatch {
 public:
  void begin(SDL_Renderer* renderer);
  // Makes `texture` (nullptr: untextured) and `blend` current, submitting what was
  // collected when either changes.
  void use(SDL_Texture* texture, BlendMode blend = BlendMode::Alpha);
  // Room for `count` vertices; `base` receives the index of the first one.
  SDL_Vertex* vertices(int count, int& base);
  void index(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // A textured quad in renderer pixels, corners in order (0,1,2,3) around it.
  void quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color);
  void flush();

  int batches() const { return batches_; }
  int vertexCount() const { return vertexCount_; }
  void resetCounters() { batches_ = vertexCount_ = 0; }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int batches_ = 0, vertexCount_ = 0;
};

}  // namespace engine
