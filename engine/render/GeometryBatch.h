#pragma once
// Collects triangles for SDL_RenderGeometry in large reused arrays and submits them
// once per run of equal texture and blend mode.
//
// Before submitting, triangles are clipped to the current viewport (plus a small
// margin): SDL's software renderer overflows on triangles reaching far outside the
// target and then crashes or samples past the texture. On that renderer, textured
// quads too large for it are cut into grids and other triangles still too large are
// split. Triangles wholly inside (and small enough) go through untouched; wholly
// outside ones are dropped.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"

namespace engine {

class Drawable;

inline SDL_Color toSdlColor(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Most vertices clipTriangle() can write: a triangle cut by four edges.
inline constexpr int kMaxClippedVertices = 7;

// Clips `tri` to the rectangle lo..hi (Sutherland-Hodgman), interpolating position,
// colour and texture coordinates. Writes the convex polygon, in the triangle's winding,
// to `out` and returns its vertex count; below 3 means nothing is left.
int clipTriangle(const SDL_Vertex tri[3], Vec2 lo, Vec2 hi, SDL_Vertex out[kMaxClippedVertices]);

class GeometryBatch {
 public:
  // Pixels a triangle may reach past the viewport before it is clipped.
  static constexpr float kClipMargin = 2;

  // Starts collecting for `renderer`; the clip bounds follow its current viewport.
  void begin(SDL_Renderer* renderer);
  // Makes `texture` (nullptr: untextured) and `blend` current, submitting what was
  // collected when either changes.
  void use(SDL_Texture* texture, BlendMode blend = BlendMode::Alpha);
  // Room for `count` vertices; `base` receives the index of the first one.
  SDL_Vertex* vertices(int count, int& base);
  // One triangle of vertices already written (not part of a quad()).
  void index(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    ++pendingLoose_;
  }
  // A textured quad in renderer pixels, corners in order (0,1,2,3) around it. On the
  // software renderer a quarter-turned picture on exactly axis-aligned corners is moved
  // off the axes by kAxisBreak (SDL would copy it as an unturned rectangle), and a quad
  // too large for the rasteriser is cut into a grid of cells sharing their corners.
  void quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color);
  // Pixels the software path moves one corner of a quarter-turned quad (or grid cell) by.
  static constexpr float kAxisBreak = 1.0f / 1024;
  // Most cells per side a quad is cut into.
  static constexpr int kMaxQuadCuts = 64;
  // The corners are exactly axis-aligned and the picture on them is turned a quarter.
  static bool quarterTurned(const Vec2 p[4], const Vec2 uv[4]);
  void flush();

  // The rectangle triangles are clipped to, in renderer pixels.
  Vec2 clipMin() const { return clipLo_; }
  Vec2 clipMax() const { return clipHi_; }

  int batches() const { return batches_; }
  int vertexCount() const { return vertexCount_; }
  int quadCount() const { return quads_; }
  void resetCounters() { batches_ = vertexCount_ = quads_ = 0; }

  // While `list` is set, every submission to SDL is also appended to it (see DrawList.h).
  void record(DrawList* list) { list_ = list; }
  // The world item whose drawing follows (nullptr: none); kept with recorded quads.
  void setItem(const Drawable* item) { item_ = item; }

 private:
  // Rewrites indices_ so every triangle lies within the clip bounds (and, on the
  // software renderer, is small enough for its rasteriser); false when nothing is
  // left to draw.
  bool prepare();
  void emitQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color);
  // Largest doubled triangle area the software rasteriser takes with the current
  // texture; 0 when there is no limit.
  float softwareAreaLimit() const;
  void emitSplit(const SDL_Vertex tri[3], float areaLimit);
  static float twiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  uint8_t outcode(const SDL_Vertex& v) const;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  bool software_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Scratch for clipping, kept between frames.
  std::vector<uint8_t> codes_;
  std::vector<int> pending_;
  Vec2 clipLo_{-1e9f, -1e9f}, clipHi_{1e9f, 1e9f};
  int batches_ = 0, vertexCount_ = 0, quads_ = 0;
  // Recording: the list, the current item, and what the current run holds so far.
  DrawList* list_ = nullptr;
  const Drawable* item_ = nullptr;
  std::vector<DrawnQuad> pendingQuads_;
  int pendingLoose_ = 0;
};

}  // namespace engine
