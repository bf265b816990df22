#pragma once
// Sprites: SVG files under assets/, rasterised at load (100 pixels per world unit)
// and packed into per-folder atlases. "Texture/Building/BrickWall" is the file
// assets/Texture/Building/BrickWall.svg.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;  // owned by the renderer back end

struct Sprite {
  std::string name;          // file name without extension ("BrickWall")
  std::string path;          // resource path ("Texture/Building/BrickWall")
  Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // atlas rectangle, v down
  Vec2 size;                 // world units (pixels / 100)
  Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom-left
  // Outline of the opaque area in sprite-local world units (for particle emission and
  // generated colliders); may be empty.
  std::vector<Vec2> outline;
};

// Loaded once, cached; nullptr (one log line) when missing.
const Sprite* loadSprite(const std::string& path);
// Every sprite of a folder, in byte order of file names. Files named "Name@k.svg"
// give several sprites named "Name" (in order of k), for sheets that repeat names.
const std::vector<const Sprite*>& loadSprites(const std::string& folder);

}  // namespace engine
