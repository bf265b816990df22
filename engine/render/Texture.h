#pragma once
// Pixels in memory (an RGBA32 surface) plus their copy on the current renderer,
// uploaded on first use and again after the renderer changes. Atlases, text and
// generated textures are all Textures, so they outlive any one renderer.
#include <cstdint>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture {
 public:
  // Takes ownership of `pixels` (converted to RGBA32 when it is another format).
  explicit Texture(SDL_Surface* pixels, std::string name = "");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  const std::string& name() const { return name_; }
  SDL_Surface* surface() const { return surface_; }

  // The texture on the current renderer (linear filtering), nullptr without one.
  SDL_Texture* sdl();
  // The pixels changed: upload again on next use.
  void invalidate();

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  uint64_t generation_ = 0;  // renderer generation the upload belongs to
  int w_ = 0, h_ = 0;
  std::string name_;
};

}  // namespace engine
