#pragma once
// One frame's drawing as the renderer handed it to SDL, recorded by GeometryBatch while a
// list is attached: each SDL_RenderGeometry call (texture, blend, the vertices and indices
// it was given) in order, and the quads that went into it as they were submitted (before
// clipping), with the world item that drew each.
#include <cstddef>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"

namespace engine {

class Drawable;

struct DrawnQuad {
  const Drawable* item = nullptr;  // nullptr: screen-space drawing
  Vec2 corner[4];                  // renderer pixels, in order around the quad
  Vec2 uv[4];
  SDL_Color color{255, 255, 255, 255};
};

struct DrawRun {
  SDL_Texture* texture = nullptr;  // nullptr: untextured
  BlendMode blend = BlendMode::Alpha;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawnQuad> quads;
  int looseTriangles = 0;  // triangles submitted on their own (ground, strips, shapes)
};

struct DrawList {
  std::vector<DrawRun> runs;

  void clear() { runs.clear(); }
  size_t quads() const;
  size_t triangles() const;  // as submitted to SDL
  size_t textures() const;   // distinct textures (untextured runs not counted)
};

}  // namespace engine
