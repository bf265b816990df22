#pragma once
// Triangles that draw a GroundRegion: the region is cut into vertical slabs at every
// vertex and tile boundary, and each slab into trapezoids between the edges crossing
// it (even-odd), so holes need no special treatment.
//
// The picture is a tile repeated along x across the top band of the region (the band
// is one tile high, from the rectangle's top edge down); below the band the region is
// filled with a plain colour. Cut edges (those not on the untouched rectangle's
// boundary) get a rim: a band `rimWidth` wide on the solid side, opaque at the edge and
// fading inwards.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ground/GroundRegion.h"

namespace engine {

struct GroundMesh {
  struct TexVertex {
    Vec2 pos;  // local
    Vec2 uv;   // 0..1 inside the tile: x to the right, y down from the band's top
  };
  struct RimVertex {
    Vec2 pos;
    float alpha;  // 1 on the cut edge, 0 on the inner side
  };
  // One tile column: contiguous ranges of the triangle lists, for culling.
  struct Chunk {
    float x0 = 0, x1 = 0;
    uint32_t texBegin = 0, texEnd = 0, fillBegin = 0, fillEnd = 0;
  };

  std::vector<TexVertex> textured;  // triangle list
  std::vector<Vec2> fill;           // triangle list
  std::vector<RimVertex> rim;       // triangle list
  std::vector<Chunk> chunks;
  float minY = 0, maxY = 0;         // local y range of the region

  void clear();
  // Total area of the textured and filled triangles (tests).
  float area() const;
};

// `tileSize`: the picture's size in local units (x <= 0: one tile across the whole
// rectangle; y <= 0: the band covers the whole height).
void buildGroundMesh(const GroundRegion& region, Vec2 tileSize, float rimWidth, GroundMesh& out);

}  // namespace engine
