#pragma once
// Draws the world through the main camera and then the Painter's screen-space calls,
// on SDL_Renderer. Two back ends share every line of drawing code:
//   window     the game window, accelerated with vsync when available (else software);
//   offscreen  SDL's software renderer on an SDL_Surface (headless screenshots).
// One renderer is current at a time; textures upload to it on first use.
//
// Frame: renderFrame() clears to the main camera's background (or the clear colour
// when there is no camera), draws the world items sorted (see Drawable.h), culled and
// batched by texture, then the overlays' and queued Painter drawing in call order.
// present() shows it in the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderWorld.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class RenderBackend { Window, Offscreen };

class Renderer {
 public:
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool vsync = true);
  static std::unique_ptr<Renderer> createOffscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* current();
  // Changes whenever the current renderer does (textures re-upload).
  static uint64_t liveGeneration();

  RenderBackend backend() const { return backend_; }
  bool accelerated() const { return accelerated_; }
  // SDL's driver name: "opengl", "opengles2", "software", ...
  const std::string& driverName() const { return driver_; }
  // "window opengl (accelerated)", "offscreen software", ...
  std::string description() const;
  SDL_Renderer* sdl() const { return renderer_; }

  // Pixels of what is drawn to now (the capture target while capturing).
  Vec2 outputSize() const;
  // Off-screen only: a new surface of that size.
  void resize(int width, int height);

  // Used when the scene has no camera.
  void setClearColor(Color c) { clearColor_ = c; }
  Color clearColor() const { return clearColor_; }

  // Screen-space drawing run inside every renderFrame, after the world and after the
  // Painter calls queued before the frame, in the order added.
  using Overlay = std::function<void(Painter&)>;
  int addOverlay(Overlay overlay);
  void removeOverlay(int id);

  const RenderStats& renderFrame();
  // The frame's drawing run without handing anything to SDL: renderFrame's stats (items,
  // quads) at the cost of collecting them only. Nothing is drawn.
  const RenderStats& countFrame();
  void present();
  const RenderStats& stats() const { return stats_; }

  // Renders a frame at width x height (0: the output size) and returns its pixels as a
  // new RGBA32 surface (the caller frees it), or nullptr.
  SDL_Surface* capture(int width = 0, int height = 0);
  // Only the world, seen from `center` with `halfHeight` world units above and below it
  // (the main camera's background behind it), at width x height; no screen-space layer.
  SDL_Surface* captureWorld(Vec2 center, float halfHeight, int width, int height);
  // capture() written as PNG; false (one log line) when it fails.
  bool screenshot(const std::string& file, int width = 0, int height = 0);

  // A texture on this renderer from RGBA32 pixels (linear filtering).
  SDL_Texture* upload(SDL_Surface* rgba);
  GeometryBatch& batch() { return batch_; }

 private:
  Renderer() = default;
  void makeCurrent();
  bool createSoftware(int width, int height);

  RenderBackend backend_ = RenderBackend::Offscreen;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target
  bool accelerated_ = false;
  std::string driver_;
  Vec2 targetSize_{0, 0};  // set while capturing into a target texture
  bool worldOnly_ = false;  // captureWorld: this view, no overlays
  bool counting_ = false;   // countFrame: nothing reaches SDL
  Vec2 worldCenter_;
  float worldHalfHeight_ = 5;
  Color clearColor_{0.53f, 0.74f, 0.92f, 1};
  GeometryBatch batch_;
  RenderStats stats_;
  struct OverlayEntry {
    int id;
    Overlay fn;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlay_ = 1;
};

}  // namespace engine
