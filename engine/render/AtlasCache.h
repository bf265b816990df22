#pragma once
// Packed sprite folders kept on disk between runs: a start whose sprites did not change
// reads its atlas pages instead of rasterising every SVG again.
//
// Root: $XDG_CACHE_HOME/kestrune, else $HOME/.cache/kestrune (neither set: no cache);
// setAtlasCacheRoot overrides it, and "" switches the cache off. One file per sprite
// folder under <root>/atlas, keyed by a hash of the folder's SVG files (names and
// contents), the raster scale, SDL_image's version and the file format:
//   - a file whose key differs (a sprite changed, added or removed) is rebuilt quietly;
//   - a file that cannot be read (truncated, damaged, failed checksum) is ignored with
//     one log line and rebuilt;
//   - files are written under a temporary name and renamed, so another process reading
//     at the same time sees the old file or the new one, never half of one.
// Pages are stored compressed (zstd), with the sprites' rectangles and outlines.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

struct PackedSprite {
  std::string name, path;
  Vec2 pixelSize;          // the SVG's own size in pixels
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // raster rectangle on its page
  std::vector<Vec2> outline;       // sprite-local world units
};

// A sprite folder rasterised and packed: what the sprite cache needs to make its sprites.
struct PackedFolder {
  PackedFolder() = default;
  PackedFolder(const PackedFolder&) = delete;
  PackedFolder& operator=(const PackedFolder&) = delete;
  ~PackedFolder();
  // Hands the pages over (the caller frees them).
  std::vector<SDL_Surface*> takePages();

  std::vector<PackedSprite> sprites;
  std::vector<SDL_Surface*> pages;  // RGBA32, owned
};

void setAtlasCacheRoot(const std::string& dir);
// The cache root in use ("" when off).
const std::string& atlasCacheRoot();

namespace atlas_cache {

// Key of a folder from its SVG files (full file paths, in load order).
uint64_t keyOf(const std::vector<std::string>& svgFiles, float rasterScale);
// The cache file of a sprite folder ("" when the cache is off).
std::string fileOf(const std::string& folder);
// True when the file exists, matches `key` and reads whole; a damaged file logs a line.
bool read(const std::string& folder, uint64_t key, PackedFolder& out);
// Stores the folder; false (one log line per run) when the cache cannot be written.
bool write(const std::string& folder, uint64_t key, const PackedFolder& in);

}  // namespace atlas_cache

}  // namespace engine
