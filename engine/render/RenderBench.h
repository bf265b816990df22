#pragma once
// The "render-busy" benchmark: 2,000 rotated sprites from several textures and 3,000
// live particles at 1280 x 720. Times (a) the engine's whole render of that scene
// (collect, sort, cull, batch, submit, flush) and (b) a bare SDL loop that submits the
// same quads with the same textures through SDL_RenderGeometry to the same renderer,
// frames of the two alternating. Uses a window and the accelerated renderer when a
// display is present (vsync off), else the software renderer off screen.
//
// Call it with no renderer of your own alive: it creates and destroys one. It builds its
// scene under the current Scene (or a Scene of its own when there is none).
#include <string>

#include "engine/render/RenderWorld.h"

namespace engine {

struct RenderBenchOptions {
  int width = 1280, height = 720;
  int sprites = 2000;
  int particles = 3000;
  int frames = 120;  // timed frames of each loop
  int warmup = 10;
  bool allowWindow = true;
};

struct RenderBenchResult {
  bool ok = false;
  std::string backend;  // Renderer::description(), e.g. "window opengl (accelerated)"
  double engineMedianMs = 0, engineP99Ms = 0;
  double bareMedianMs = 0, bareP99Ms = 0;
  RenderStats engineStats;  // of the last engine frame
  int sprites = 0, particles = 0;
};

RenderBenchResult runRenderBusyBench(const RenderBenchOptions& options = {});
// The default scene with `frames` timed frames of each loop.
RenderBenchResult runRenderBusyBench(int frames);

}  // namespace engine
