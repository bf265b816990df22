#pragma once
// A picture: a sprite tinted by `color`, or without a sprite a plain (optionally
// rounded) rectangle of `color`. Takes pointer hits when raycastTarget is on.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;          // resource path; empty = plain colour
  bool preserveAspect = false; // fit the sprite's aspect inside the rectangle
  float border = 0;            // > 0: nine-sliced, edges of this many reference units
  float cornerRadius = 0;      // plain colour only: rounded corners, reference units

  // The resolved sprite (loaded on first use; nullptr when none or missing).
  const Sprite* resolvedSprite() const;
  void setSprite(const Sprite* s);
  void setSpritePath(const std::string& path) { sprite = path; }

  void draw(const UiDrawArgs& a) override;

 private:
  mutable std::string resolvedPath_;
  mutable const Sprite* resolved_ = nullptr;
  const Sprite* direct_ = nullptr;  // set in code, kept while `sprite` names it
};

}  // namespace engine
