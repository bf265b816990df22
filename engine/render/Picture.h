#pragma once
// Pictures made at run time and kept as PNG bytes (map previews in the data folder):
// a world capture encoded as PNG, and a sprite drawn from PNG bytes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

// The world seen from `center`, `halfHeight` world units above and below it, drawn by
// the current renderer at width x height (no screen-space layer) and encoded as PNG.
// False (one log line) without a renderer or when encoding fails.
bool captureWorldPng(Vec2 center, float halfHeight, int width, int height, std::string& png);

// A sprite of its own texture, decoded from PNG bytes; its size is pixels / 100.
class Picture {
 public:
  // nullptr (one log line naming `name`) when the bytes are not a picture.
  static std::unique_ptr<Picture> fromPng(std::string_view png, const std::string& name);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const Sprite* sprite() const { return &sprite_; }
  int width() const;
  int height() const;

 private:
  Picture() = default;
  std::unique_ptr<Texture> texture_;
  Sprite sprite_;
};

}  // namespace engine
