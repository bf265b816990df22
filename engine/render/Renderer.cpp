/*
 * Creates an SDL renderer for a window or an off-screen surface and runs each frame through it.
 * renderFrame picks a view, clears, lets RenderWorld::draw fill the shared batch, adds the
 * screen-space drawing and gathers the stats. countFrame, capture and captureWorld reuse that same
 * path by setting a member before it and resetting it afterwards, so they must not be nested in a
 * running frame. A file-wide pointer and generation number tell the rest of the engine which
 * renderer its textures belong to.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {
Renderer* gCurrent = nullptr;
// gGeneration is 0 while no renderer is current. gCounter is never reset, so numbers do not
// repeat: if generation 1 is destroyed, the next renderer gets 2, and a texture remembered under 1
// cannot be mistaken for one of its own.
uint64_t gGeneration = 0, gCounter = 0;

// Leaves both outputs as they were when SDL cannot describe the renderer.
void readInfo(SDL_Renderer* r, std::string& name, bool& accelerated) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) {
    name = info.name ? info.name : "unknown";
    accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && name != "software";
  }
}
}  // namespace

Renderer* Renderer::current() { return gCurrent; }
uint64_t Renderer::liveGeneration() { return gGeneration; }

void Renderer::makeCurrent() {
  gCurrent = this;
  gGeneration = ++gCounter;
}

// The window stays the caller's; the destructor does not destroy it. On failure this returns
// before makeCurrent, so a renderer that was current remains so.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool vsync) {
  if (!window) return nullptr;
  // SDL applies this hint when a texture is created, so it is set before there can be one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<Renderer> r(new Renderer());
  r->backend_ = RenderBackend::Window;
  r->window_ = window;
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  r->renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!r->renderer_) {
    logWarn("renderer: no accelerated renderer (%s); using software", SDL_GetError());
    // The fallback does not ask for vsync, even when the caller did.
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!r->renderer_) {
    logError("renderer: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  readInfo(r->renderer_, r->driver_, r->accelerated_);
  r->makeCurrent();
  return r;
}

// Also serves resize, so it first drops the old pair, the renderer before the surface it draws
// into. Sizes below 1 become 1. After a failure renderer_ is null, which the drawing methods check
// for.
bool Renderer::createSoftware(int w, int h) {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    logError("renderer: cannot create the off-screen renderer: %s", SDL_GetError());
    return false;
  }
  readInfo(renderer_, driver_, accelerated_);
  accelerated_ = false;
  return true;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int w, int h) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<Renderer> r(new Renderer());
  r->backend_ = RenderBackend::Offscreen;
  if (!r->createSoftware(w, h)) return nullptr;
  r->makeCurrent();
  return r;
}

Renderer::~Renderer() {
  if (gCurrent == this) {
    gCurrent = nullptr;
    // No earlier renderer is restored here; another one becomes current again at its next
    // renderFrame.
    gGeneration = 0;  // its textures die with it
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string Renderer::description() const {
  std::string s = backend_ == RenderBackend::Window ? "window " : "offscreen ";
  s += driver_;
  if (accelerated_) s += " (accelerated)";
  return s;
}

Vec2 Renderer::outputSize() const {
  // During a capture into a texture, this makes the view and the screen-space layout follow the
  // capture's size instead of the window's.
  if (targetSize_.x > 0) return targetSize_;
  if (backend_ == RenderBackend::Offscreen && surface_)
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::resize(int w, int h) {
  if (backend_ != RenderBackend::Offscreen) return;
  if (surface_ && surface_->w == w && surface_->h == h) return;
  bool wasCurrent = gCurrent == this;
  // Zero covers the time in which the old textures are gone and the new renderer is not ready;
  // makeCurrent then issues a fresh number.
  if (wasCurrent) gGeneration = 0;  // the old renderer's textures go with it
  createSoftware(w, h);
  if (wasCurrent) makeCurrent();
}

int Renderer::addOverlay(Overlay overlay) {
  int id = nextOverlay_++;
  overlays_.push_back({id, std::move(overlay)});
  return id;
}

void Renderer::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

// Makes a new texture on each call and caches nothing. The surface is only read, so the caller
// still owns it.
SDL_Texture* Renderer::upload(SDL_Surface* rgba) {
  if (!renderer_ || !rgba) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, rgba);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

const RenderStats& Renderer::renderFrame() {
  Uint64 t0 = SDL_GetPerformanceCounter();
  stats_ = {};
  if (!renderer_) return stats_;
  if (gCurrent != this) makeCurrent();  // textures upload to the renderer that draws
  batch_.resetCounters();
  Vec2 size = outputSize();

  Camera* cam = Camera::main();
  // A world capture overrides the camera's view but keeps its background. With neither, the view
  // is centred on the origin with half-height 5: 10 units, or 72 pixels per unit at 720 pixels
  // high.
  View view = worldOnly_ ? View::make(worldCenter_, worldHalfHeight_, {0, 0, size.x, size.y}, size.y)
              : cam      ? cam->view()
                         : View::make({0, 0}, 5, {0, 0, size.x, size.y}, size.y);
  Color bg = cam ? cam->background : clearColor_;
  SDL_Color c = toSdlColor(bg);
  if (!counting_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  }

  // The world, clipped to the camera's pixel rect when it is not the whole screen.
  const RectPx& pr = view.pixelRect;
  // The half-pixel tolerance ignores rounding: at an output width of 1280, a rect 1279.6 wide
  // still counts as full, while 1279 is clipped.
  bool clip = !counting_ && (pr.x > 0.5f || pr.y > 0.5f || pr.w < size.x - 0.5f || pr.h < size.y - 0.5f);
  if (clip) {
    // pixelRect measures y from the bottom and SDL from the top. For a height of 720, a rect with
    // y 0 and h 360 starts at SDL row 360, the lower half.
    SDL_Rect rect{static_cast<int>(pr.x), static_cast<int>(size.y - pr.y - pr.h), static_cast<int>(pr.w),
                  static_cast<int>(pr.h)};
    SDL_RenderSetClipRect(renderer_, &rect);
  }
  batch_.begin(counting_ ? nullptr : renderer_);  // a batch without a renderer submits nothing
  RenderWorld::draw(view, batch_, stats_);
  // Pending quads must be submitted while the clip rect is still set, since SDL applies it to the
  // draws issued under it.
  batch_.flush();
  if (clip) SDL_RenderSetClipRect(renderer_, nullptr);

  // Screen space.
  ScreenPainter& painter = ScreenPainter::get();
  if (!worldOnly_) {  // a world capture leaves the queued screen drawing to the next frame
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].fn(painter);
    painter.flush(batch_, size.y);
  }
  batch_.flush();
  TextCache::get().endFrame();

  stats_.batches = batch_.batches();
  stats_.vertices = batch_.vertexCount();
  stats_.quads = batch_.quadCount();
  // Covers the CPU time up to here; present() is not included.
  stats_.ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 / SDL_GetPerformanceFrequency();
  return stats_;
}

// Overlays still run and the painter is still flushed, and the result replaces the stats of the
// last drawn frame.
const RenderStats& Renderer::countFrame() {
  counting_ = true;
  renderFrame();
  counting_ = false;
  return stats_;
}

void Renderer::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

SDL_Surface* Renderer::capture(int w, int h) {
  if (!renderer_) return nullptr;
  Vec2 out = outputSize();
  // One missing dimension replaces both: capture(800, 0) gives the full output size, not a height
  // scaled to 800.
  if (w <= 0 || h <= 0) {
    w = static_cast<int>(out.x);
    h = static_cast<int>(out.y);
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pixels) return nullptr;
  // An off-screen renderer asked for its own size already draws into a readable surface, so it
  // needs no target texture.
  bool direct = backend_ == RenderBackend::Offscreen && w == static_cast<int>(out.x) && h == static_cast<int>(out.y);
  SDL_Texture* target = nullptr;
  if (!direct) {
    target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
      logError("screenshot: no %dx%d render target: %s", w, h, SDL_GetError());
      if (target) SDL_DestroyTexture(target);
      SDL_FreeSurface(pixels);
      return nullptr;
    }
    targetSize_ = {static_cast<float>(w), static_cast<float>(h)};
  }
  renderFrame();
  // Must come before the target is reset, because SDL reads from the current render target.
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch);
  if (target) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    // Cleared so that outputSize reports the real output again.
    targetSize_ = {0, 0};
  }
  if (rc != 0) {
    logError("screenshot: reading pixels failed: %s", SDL_GetError());
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  return pixels;
}

SDL_Surface* Renderer::captureWorld(Vec2 center, float halfHeight, int w, int h) {
  worldOnly_ = true;
  worldCenter_ = center;
  worldHalfHeight_ = halfHeight;
  // The lower bound of 1 keeps a zero size from reaching capture, where it would mean the output
  // size.
  SDL_Surface* s = capture(std::max(1, w), std::max(1, h));
  worldOnly_ = false;
  return s;
}

// Owns the captured surface and frees it whether or not the file could be written.
bool Renderer::screenshot(const std::string& file, int w, int h) {
  SDL_Surface* s = capture(w, h);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) logError("screenshot: cannot write %s: %s", file.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
