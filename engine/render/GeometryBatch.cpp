#include "engine/render/GeometryBatch.h"

namespace engine {

void GeometryBatch::begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  texture_ = nullptr;
  blend_ = BlendMode::Alpha;
  vertices_.clear();
  indices_.clear();
}

void GeometryBatch::use(SDL_Texture* texture, BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  flush();
  texture_ = texture;
  blend_ = blend;
}

SDL_Vertex* GeometryBatch::vertices(int count, int& base) {
  base = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + count);
  return vertices_.data() + base;
}

void GeometryBatch::quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color) {
  int base = 0;
  SDL_Vertex* v = vertices(4, base);
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}};
  index(base, base + 1, base + 2);
  index(base, base + 2, base + 3);
}

void GeometryBatch::flush() {
  if (indices_.empty() || !renderer_) {
    vertices_.clear();
    indices_.clear();
    return;
  }
  SDL_BlendMode mode = blend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (texture_)
    SDL_SetTextureBlendMode(texture_, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++batches_;
  vertexCount_ += static_cast<int>(vertices_.size());
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
