#pragma once
// The live drawables of the scene: advanced once per frame by the scaled frame time
// and drawn, sorted, through a view.
#include <cstdint>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

struct RenderStats {
  int itemsDrawn = 0;   // world items that produced triangles
  int itemsCulled = 0;  // world items skipped (off screen, hidden or empty)
  int batches = 0;      // SDL_RenderGeometry submissions
  int vertices = 0;
  int quads = 0;        // quads submitted (world and screen), before clipping
  double ms = 0;        // wall time of the whole frame's render
};

class RenderWorld {
 public:
  static void add(Drawable& d);
  static void remove(Drawable& d);
  static size_t count();

  // Frame step 9: particles and trails move on by `dt` (the scaled frame time, so a
  // time scale of 0 freezes them).
  static void advance(float dt);
  // Sorts the live items and draws them through `view`.
  static void draw(const View& view, GeometryBatch& batch, RenderStats& stats);

  struct SortKey {
    int layer;
    int order;
    float depth;
    uint64_t sequence;
    Drawable* item;
  };
  // Draw order: layer, order, larger depth first, sequence; items on top last.
  static bool drawsBefore(const SortKey& a, const SortKey& b);
  // The live items in draw order (tests, diagnostics).
  static std::vector<Drawable*> sorted();
};

// Advances particles and trails by the current scaled frame time (engine::time()).
void advanceEffects();
void advanceEffects(float dt);

}  // namespace engine
