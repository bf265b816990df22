#pragma once
// One frozen frame drawn two ways on the renderer the engine uses: the engine's whole
// render (collect, sort, cull, transform, clip, batch, submit) against a bare SDL loop
// that draws the list the engine submitted for that frame, recorded once, with the most
// direct SDL calls. Two bare loops are timed and the faster one is the baseline:
//   geometry  one SDL_RenderGeometry per run of equal texture and blend, with the
//             vertices and indices the engine gave SDL;
//   copy      SDL_RenderCopyEx per quad (colour and alpha set on the texture), runs
//             that also hold loose triangles as in `geometry`.
// Each loop clears, draws and presents; they alternate frame by frame and each gives its
// median. The engine's frame is also timed without SDL (collecting only).
#include <cstddef>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {
class Renderer;
}

struct RenderComparison {
  std::string error;
  std::string backend;
  size_t quads = 0, particleQuads = 0, triangles = 0, textures = 0, runs = 0;
  double engineMs = 0, geometryMs = 0, copyMs = 0;  // medians
  double collectMs = 0;  // the engine's frame without SDL (Renderer::countFrame)
  // Pixels where the bare geometry loop's frame differs from the engine's (an error
  // above half a percent: the list would not be the frame).
  size_t differentPixels = 0;

  // The faster bare loop and its name.
  double bareMs() const { return copyMs > 0 && copyMs < geometryMs ? copyMs : geometryMs; }
  const char* bareKind() const { return copyMs > 0 && copyMs < geometryMs ? "copy" : "geometry"; }
  double ratio() const { return bareMs() > 0 ? engineMs / bareMs() : 0; }
};

// Records the current frame's draw list, then times `frames` frames of each loop.
// `copyLoop`: also time per-quad copies (slow on the software renderer, which turns
// each picture in a surface of its own).
RenderComparison compareRender(engine::Renderer& renderer, int frames, bool copyLoop);

// What the engine submitted for one frame (recorded while it renders and presents it).
engine::DrawList recordFrame(engine::Renderer& renderer);
