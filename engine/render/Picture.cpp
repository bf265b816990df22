/*
 * Turns a view of the world into PNG bytes, and PNG bytes back into a sprite with its own texture.
 * Both directions go through SDL streams over plain memory, so no disk file is involved.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

bool captureWorldPng(Vec2 center, float halfHeight, int width, int height, std::string& png) {
  Renderer* renderer = Renderer::current();
  if (!renderer) {
    logError("picture: no renderer to draw the world with");
    return false;
  }
  SDL_Surface* shot = renderer->captureWorld(center, halfHeight, width, height);
  if (!shot) return false;
  // A PNG is never much larger than its raw pixels: room for those, the row filters
  // and the headers.
  std::vector<unsigned char> buffer(static_cast<size_t>(shot->w) * shot->h * 4 + shot->h * 8 + 65536);
  // The stream can't grow the buffer; an encoding that outruns it fails and png keeps its old
  // content.
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  bool ok = rw && IMG_SavePNG_RW(shot, rw, 0) == 0;
  // The stream's position is the encoded length, so it must be read before closing.
  if (ok) png.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(SDL_RWtell(rw)));
  else logError("picture: PNG encoding failed: %s", IMG_GetError());
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(shot);
  return ok;
}

std::unique_ptr<Picture> Picture::fromPng(std::string_view png, const std::string& name) {
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // The 1 makes SDL_image close the stream, on failure too.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!s) {
    logWarn("picture %s: not a PNG picture (%s)", name.c_str(), IMG_GetError());
    return nullptr;
  }
  std::unique_ptr<Picture> p(new Picture());
  p->texture_ = std::make_unique<Texture>(s, name);
  p->sprite_.name = p->sprite_.path = name;
  // A plain pointer into this picture, so the sprite must not be used after the picture is gone.
  p->sprite_.texture = p->texture_.get();
  p->sprite_.pixelSize = {static_cast<float>(p->texture_->width()), static_cast<float>(p->texture_->height())};
  p->sprite_.size = p->sprite_.pixelSize * 0.01f;
  return p;
}

// Defined here because deleting the texture needs its full type, which the header only declares.
Picture::~Picture() = default;

int Picture::width() const { return texture_->width(); }
int Picture::height() const { return texture_->height(); }

}  // namespace engine
