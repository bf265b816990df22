#pragma once
// Sprites: SVG files under assets/, rasterised at load (100 pixels per world unit)
// and packed into per-folder atlases. "Texture/Building/BrickWall" is the file
// assets/Texture/Building/BrickWall.svg.
//
// Size: the SVG's own width and height (or, without them, its viewBox) in pixels,
// divided by 100, give the sprite's size in world units. Physical units are read at
// 96 dpi (10mm is about 38 px). A sprite wider or taller than an atlas page (4092 px
// after padding) is rasterised smaller; its world size stays the same.
//
// Loading one sprite loads (and packs) its whole folder. Packed folders are kept on disk
// (AtlasCache.h), so a later start reads them instead of rasterising again. Atlases have 2 px of padding
// filled with each sprite's edge pixels, transparent pixels carry their neighbours'
// colour, and textures filter linearly, so scaled and rotated sprites have no seams.
//
// What the SVG rasteriser (SDL2_image's built-in one) draws, as tested:
//   drawn:   path (all commands, nonzero and evenodd fill rules), rect, circle,
//            ellipse, line, polyline, polygon; fill and stroke (width, caps, joins);
//            #rgb / #rrggbb / named colours; opacity, fill-opacity, stroke-opacity
//            (also on groups, multiplied into the shapes); style="fill:..;..";
//            a <style> sheet with simple class selectors; transform on shapes and
//            groups; linear and radial gradients with stop-color / stop-opacity.
//   careful: gradient coordinates must be percentages ("0%".."100%") or
//            gradientUnits="userSpaceOnUse": bare fractions (x2="1") are read as
//            user units and the gradient collapses to its last stop.
//   ignored: rgba() colours (read as grey), clip-path and mask (shapes are drawn
//            unclipped), <use>, <text>, <image>, filters, patterns.
#include <memory>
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
  Vec2 pixelSize;            // the SVG's own size in pixels (size x 100)
};

// Loaded once, cached; nullptr (one log line) when missing.
const Sprite* loadSprite(const std::string& path);
// Every sprite of a folder, in byte order of file names. Files named "Name@k.svg"
// give several sprites named "Name" (in order of k), for sheets that repeat names.
// (Precisely: ordered by the name before '@' in byte order, then by k as a number; a
// plain "Name.svg" comes before "Name@1.svg".)
const std::vector<const Sprite*>& loadSprites(const std::string& folder);

// A sprite folder loaded in steps, so that preloading can spread it over frames: each
// step reads the folder from the atlas cache, or rasterises one SVG, or (the last)
// packs the atlas. Afterwards loadSprites(folder) answers at once. A folder that is
// already loaded is done from the start.
class SpriteFolderLoad {
 public:
  explicit SpriteFolderLoad(std::string folder);
  ~SpriteFolderLoad();
  SpriteFolderLoad(const SpriteFolderLoad&) = delete;
  SpriteFolderLoad& operator=(const SpriteFolderLoad&) = delete;

  // Does one unit of work; true when the folder is loaded.
  bool step();
  bool done() const;
  // Work in units (one per SVG, one for packing), for progress.
  int units() const;
  int unitsDone() const;

  struct Work;

 private:
  std::unique_ptr<Work> w_;
};

// What the sprite cache did since the process started.
struct SpriteLoadStats {
  int svgsRasterised = 0;
  int foldersFromCache = 0;  // read from the atlas cache instead
};
const SpriteLoadStats& spriteLoadStats();

// The atlas pages of a loaded folder (none when it is not loaded).
std::vector<Texture*> spriteFolderPages(const std::string& folder);

// Raster resolution relative to 100 px per world unit for folders loaded from now on:
// 1 by default; 2 keeps sprites sharp when the camera zooms in, at four times the
// texture memory. Sizes in world units do not change.
void setSpriteRasterScale(float scale);
float spriteRasterScale();

// A soft round white dot (particles without a sprite), and a 1x1 white sprite.
const Sprite* softDotSprite();
const Sprite* whiteSprite();

// Forgets every loaded sprite and atlas (tests). Pointers handed out become invalid.
void clearSpriteCache();

}  // namespace engine
