/*
 * Keeps pixels in memory and uploads them lazily to whichever renderer is current. generation_
 * records the renderer that tex_ was made for; when it differs from the live one, sdl() uploads
 * again from surface_.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(SDL_Surface* pixels, std::string name) : name_(std::move(name)) {
  // A failed conversion leaves surface_ null and the size 0 x 0, and sdl() then returns nullptr.
  if (pixels && pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(pixels);
    pixels = converted;
  }
  surface_ = pixels;
  if (surface_) {
    w_ = surface_->w;
    h_ = surface_->h;
  }
}

Texture::~Texture() {
  invalidate();
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::invalidate() {
  // Textures of a renderer that is gone were freed with it.
  if (tex_ && generation_ == Renderer::liveGeneration()) SDL_DestroyTexture(tex_);
  tex_ = nullptr;
  // 0 stands for "not uploaded", so live generations must be non-zero; the reset also permits a
  // new try after a failed upload.
  generation_ = 0;
}

SDL_Texture* Texture::sdl() {
  Renderer* r = Renderer::current();
  if (!r || !surface_) return nullptr;
  uint64_t generation = Renderer::liveGeneration();
  if (generation_ == generation) return tex_;  // nullptr after a failed upload: no retry
  tex_ = r->upload(surface_);
  generation_ = generation;
  if (!tex_) logError("texture %s (%dx%d): upload failed: %s", name_.c_str(), w_, h_, SDL_GetError());
  return tex_;
}

}  // namespace engine
