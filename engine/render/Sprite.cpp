/*
 * Turns folders of SVG files into sprites that share atlas pages, and keeps them in one
 * process-wide cache. SpriteFolderLoad does the work in steps: it tries the disk cache, otherwise
 * rasterises file by file, packs the images, and install() then makes the textures and sprites.
 * loadSprite() and loadSprites() run the same steps to the end at once when a folder is not there
 * yet. Two small generated sprites are made on first use and live apart from the folders.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/AtlasCache.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Outline.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadWatch.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr float kPixelsPerUnit = 100.0f;

// Sprites are held through unique_ptr so that the plain pointers in list, in byPath and in callers
// stay valid while the vectors grow.
struct Folder {
  std::vector<std::unique_ptr<Sprite>> owned;
  std::vector<const Sprite*> list;
  std::vector<std::unique_ptr<Texture>> pages;
};

// References to a Folder's list may be handed out because std::map does not move its entries when
// others are added.
struct Cache {
  std::map<std::string, Folder> folders;
  std::map<std::string, const Sprite*> byPath;
  std::set<std::string> missing;  // logged once
  float rasterScale = 1;
  SpriteLoadStats stats;
  std::unique_ptr<Sprite> dot, white;
  std::unique_ptr<Texture> dotTexture, whiteTexture;
};

Cache& cache() {
  static Cache c;
  return c;
}

// "Name@12" -> ("Name", 12); "Name" -> ("Name", -1).
std::pair<std::string, long> splitSheetName(const std::string& stem) {
  // Only a whole number after the last '@' counts: "A@2@3" gives ("A@2", 3), while "A@" and "A@2x"
  // stay whole with -1.
  auto at = stem.rfind('@');
  if (at == std::string::npos || at + 1 >= stem.size()) return {stem, -1};
  char* end = nullptr;
  long k = std::strtol(stem.c_str() + at + 1, &end, 10);
  if (*end != '\0') return {stem, -1};
  return {stem.substr(0, at), k};
}

// Takes over the surface passed in: it is either returned as it is or freed after conversion, so
// callers must use only the result.
SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// Rasterises an SVG file; `natural` receives its own size in pixels.
SDL_Surface* rasterise(const std::string& file, float scale, int& naturalW, int& naturalH) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  // Size 0 by 0 asks for the SVG's own size, which is needed before the final scale can be worked
  // out.
  SDL_Surface* s = toRgba(IMG_LoadSizedSVG_RW(rw, 0, 0));
  if (!s) {
    SDL_RWclose(rw);
    return nullptr;
  }
  naturalW = s->w;
  naturalH = s->h;
  const int maxSide = AtlasPacker::kMaxSide - 2 * AtlasPacker::kPadding;
  // Shrinks only what would not fit on a page. With the 4092 px limit, a 5000x1000 SVG at scale 1
  // gets a fit of about 0.818 and comes out at 4092x818. The natural size is reported unchanged,
  // so the world size is not affected.
  float fit = std::min(1.0f, static_cast<float>(maxSide) / std::max(1.0f, std::max(naturalW, naturalH) * scale));
  float k = scale * fit;
  if (std::abs(k - 1.0f) > 1e-4f) {
    int w = std::max(1, static_cast<int>(std::lround(naturalW * k)));
    int h = std::max(1, static_cast<int>(std::lround(naturalH * k)));
    // The first pass has read the stream, so it must go back to the start before the second.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (SDL_Surface* scaled = toRgba(IMG_LoadSizedSVG_RW(rw, w, h))) {
      SDL_FreeSurface(s);
      s = scaled;
    }
    if (fit < 1) logInfo("sprite %s: %dx%d px is larger than an atlas page; rasterised at %dx%d", file.c_str(), naturalW, naturalH, s->w, s->h);
  }
  SDL_RWclose(rw);
  return s;
}

struct Item {
  std::string path, base;
  long k;
};

// The folder's SVG files in load order: by the name before '@', then by k.
std::vector<Item> listFolder(const std::string& folder) {
  std::vector<Item> items;
  for (const std::string& path : Resources::list(folder, ".svg")) {
    std::string stem = path.substr(path.rfind('/') + 1);
    auto [base, k] = splitSheetName(stem);
    items.push_back({path, base, k});
  }
  // The missing number is -1, which puts a plain "Coin" before "Coin@1", and comparing numbers
  // puts "Coin@2" before "Coin@10".
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.base != b.base ? a.base < b.base : a.k < b.k;
  });
  return items;
}

// Rasterises one SVG into `out` (its image and its record, placed later); false when the
// file cannot be read.
bool rasteriseItem(const Item& item, float scale, std::vector<SDL_Surface*>& images, PackedFolder& out) {
  int nw = 0, nh = 0;
  SDL_Surface* s = rasterise(Resources::file(item.path, ".svg"), scale, nw, nh);
  if (!s) {
    logError("sprite %s: the SVG could not be read: %s", item.path.c_str(), IMG_GetError());
    return false;
  }
  ++cache().stats.svgsRasterised;
  AtlasPacker::bleedColour(s);
  PackedSprite sprite;
  sprite.name = item.base;
  sprite.path = item.path;
  sprite.pixelSize = {static_cast<float>(nw), static_cast<float>(nh)};
  Vec2 size = sprite.pixelSize / kPixelsPerUnit;
  const Vec2 pivot = Sprite().pivot;
  // Outline points go from image pixels to world units around the pivot. They are divided by the
  // raster size and multiplied by the natural size, so the raster scale cancels out: for a 200 px
  // wide SVG the right edge is (1 - 0.5) * 2 = 1 unit, whether rasterised at 200 or 400 px.
  for (Vec2 p : traceOutline(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch))
    sprite.outline.push_back({(p.x / s->w - pivot.x) * size.x, (p.y / s->h - pivot.y) * size.y});
  sprite.w = s->w;
  sprite.h = s->h;
  images.push_back(s);
  out.sprites.push_back(std::move(sprite));
  return true;
}

// Packs the rasterised images onto pages (freeing the images).
void packImages(std::vector<SDL_Surface*>& images, PackedFolder& out) {
  std::vector<int> pageW, pageH;
  auto places = AtlasPacker::pack(images, pageW, pageH);
  out.pages = AtlasPacker::compose(images, places, pageW, pageH);
  for (size_t i = 0; i < images.size(); ++i) {
    out.sprites[i].page = places[i].page;
    out.sprites[i].x = places[i].x;
    out.sprites[i].y = places[i].y;
    SDL_FreeSurface(images[i]);
  }
  // The surfaces are freed already; clearing the list keeps ~Work() from freeing them again.
  images.clear();
}

// Makes the folder's sprites and textures from a packed folder.
void install(const std::string& folder, PackedFolder& packed, Folder& out) {
  Cache& c = cache();
  std::vector<SDL_Surface*> pages = packed.takePages();
  for (size_t p = 0; p < pages.size(); ++p)
    out.pages.push_back(std::make_unique<Texture>(pages[p], folder + "#" + std::to_string(p)));
  for (PackedSprite& ps : packed.sprites) {
    auto sprite = std::make_unique<Sprite>();
    const Texture& page = *out.pages[ps.page];
    sprite->name = std::move(ps.name);
    sprite->path = std::move(ps.path);
    sprite->pixelSize = ps.pixelSize;
    sprite->size = ps.pixelSize / kPixelsPerUnit;
    sprite->outline = std::move(ps.outline);
    sprite->texture = out.pages[ps.page].get();
    // Pixel positions become fractions of the page: x = 64 and w = 128 on a page 256 px wide give
    // u0 = 0.25 and u1 = 0.75.
    sprite->u0 = static_cast<float>(ps.x) / page.width();
    sprite->v0 = static_cast<float>(ps.y) / page.height();
    sprite->u1 = static_cast<float>(ps.x + ps.w) / page.width();
    sprite->v1 = static_cast<float>(ps.y + ps.h) / page.height();
    out.list.push_back(sprite.get());
    // The key is the full path with any "@k", so sprites that share a name can still be asked for
    // one by one. The pointer has to be taken before the sprite is moved into owned.
    c.byPath[sprite->path] = sprite.get();
    out.owned.push_back(std::move(sprite));
  }
}

}  // namespace

// A folder is read from the atlas cache in one step, or rasterised one SVG a step and
// packed (and stored in the cache) in a last step.
struct SpriteFolderLoad::Work {
  enum class Phase { Cache, Raster, Pack, Done };
  std::string folder;
  std::vector<Item> items;
  size_t next = 0;
  Phase phase = Phase::Cache;
  // Stays 0 when the cache phase is skipped, which also keeps the pack step from writing to the
  // cache.
  uint64_t key = 0;
  bool keep = true;  // stored in the cache (not when an SVG failed: it is reported at every start)
  float scale = 1;
  std::vector<SDL_Surface*> images;
  PackedFolder packed;

  ~Work() {
    // Frees images left over when loading stops before packing.
    for (SDL_Surface* s : images) SDL_FreeSurface(s);
  }

  void finish() {
    phase = Phase::Done;
    images.clear();
    Cache& c = cache();
    if (c.folders.count(folder)) return;  // loaded meanwhile by a direct request
    // Creates the entry even for a folder without sprites, so it counts as loaded and is not
    // scanned again.
    install(folder, packed, c.folders[folder]);
  }
};

SpriteFolderLoad::SpriteFolderLoad(std::string folder) : w_(std::make_unique<Work>()) {
  w_->folder = std::move(folder);
  if (cache().folders.count(w_->folder)) {
    w_->phase = Work::Phase::Done;
    return;
  }
  w_->items = listFolder(w_->folder);
  // Fixed for the whole load, so changing the scale between steps cannot mix resolutions within
  // one atlas.
  w_->scale = cache().rasterScale;
  if (atlasCacheRoot().empty()) w_->phase = Work::Phase::Raster;
}

SpriteFolderLoad::~SpriteFolderLoad() = default;

bool SpriteFolderLoad::done() const { return w_->phase == Work::Phase::Done; }

int SpriteFolderLoad::units() const { return static_cast<int>(w_->items.size()) + 1; }

int SpriteFolderLoad::unitsDone() const {
  // A folder read from the disk cache jumps from 0 straight to all units, since no SVG was
  // counted.
  if (done()) return units();
  return static_cast<int>(w_->next);
}

bool SpriteFolderLoad::step() {
  Work& w = *w_;
  // A direct request may have loaded the folder between two steps; the rest of the work is then
  // dropped.
  if (w.phase != Work::Phase::Done && cache().folders.count(w.folder)) w.phase = Work::Phase::Done;
  switch (w.phase) {
    case Work::Phase::Cache: {
      std::vector<std::string> files;
      for (const Item& item : w.items) files.push_back(Resources::file(item.path, ".svg"));
      // The scale is part of the key, so pages made at another resolution are not reused.
      w.key = atlas_cache::keyOf(files, w.scale);
      if (atlas_cache::read(w.folder, w.key, w.packed)) {
        ++cache().stats.foldersFromCache;
        w.finish();
      } else {
        w.phase = Work::Phase::Raster;
      }
      break;
    }
    case Work::Phase::Raster:
      // The position moves on even when a file fails, so one bad SVG cannot stall the load; it
      // only keeps the folder out of the disk cache. An empty folder goes straight on to packing.
      if (w.next < w.items.size() && !rasteriseItem(w.items[w.next++], w.scale, w.images, w.packed)) w.keep = false;
      if (w.next >= w.items.size()) w.phase = Work::Phase::Pack;
      break;
    case Work::Phase::Pack:
      packImages(w.images, w.packed);
      // Must come before finish(), which empties the packed data while making the sprites.
      if (w.key && w.keep) atlas_cache::write(w.folder, w.key, w.packed);
      w.finish();
      break;
    case Work::Phase::Done: break;
  }
  return done();
}

namespace {

// Loads a folder at once (a direct request).
Folder& loadFolderNow(const std::string& folder) {
  SpriteFolderLoad load(folder);
  if (!load.done()) noteFirstLoad("sprite folder", folder);
  while (!load.step()) {
  }
  return cache().folders[folder];
}

}  // namespace

void setSpriteRasterScale(float scale) { cache().rasterScale = std::clamp(scale, 0.25f, 4.0f); }
float spriteRasterScale() { return cache().rasterScale; }

// The list stays valid until clearSpriteCache(). A folder without sprites gives an empty list.
const std::vector<const Sprite*>& loadSprites(const std::string& folder) {
  Cache& c = cache();
  auto it = c.folders.find(folder);
  if (it != c.folders.end()) return it->second.list;
  Folder& f = loadFolderNow(folder);
  // The added slash keeps a folder's entry in missing apart from a sprite path of the same name.
  if (f.list.empty() && c.missing.insert(folder + "/").second)
    logWarn("sprite folder '%s' has no SVG sprites", folder.c_str());
  return f.list;
}

const Sprite* loadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  Cache& c = cache();
  if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  auto slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  // Checking that the file exists avoids rasterising a whole folder for a mistyped path. A folder
  // already loaded is not read again, so a sprite absent from it counts as missing.
  if (!c.folders.count(folder) && Resources::exists(path, ".svg")) {
    loadFolderNow(folder);
    if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  }
  if (c.missing.insert(path).second) logWarn("sprite '%s' not found (no %s)", path.c_str(), Resources::file(path, ".svg").c_str());
  return nullptr;
}

namespace {

std::unique_ptr<Sprite> makeGenerated(const char* name, Texture* t) {
  auto s = std::make_unique<Sprite>();
  s->name = s->path = name;
  s->texture = t;
  s->pixelSize = {static_cast<float>(t->width()), static_cast<float>(t->height())};
  // One world unit a side, whatever the pixel size of the texture.
  s->size = {1, 1};
  return s;
}

}  // namespace

const Sprite* softDotSprite() {
  Cache& c = cache();
  if (!c.dot) {
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples pixel centres, so the dot is symmetric: x = 0 gives about -0.984 and x = 63
        // about 0.984.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = r >= 1 ? 0 : (1 - r) * (1 - r) * (3 - 2 * (1 - r));  // smooth fall-off
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        // White even where fully transparent, so filtering at the rim does not mix in a dark
        // colour.
        p[0] = p[1] = p[2] = 255;
        // The factor 1.4 widens the solid core: halfway out a is 0.5 and the alpha about 0.7,
        // while near the centre it is cut off at 1.
        p[3] = static_cast<uint8_t>(std::lround(clamp01(a * 1.4f) * 255));
      }
    c.dotTexture = std::make_unique<Texture>(s, "softDot");
    c.dot = makeGenerated("softDot", c.dotTexture.get());
    c.dot->outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  }
  return c.dot.get();
}

const Sprite* whiteSprite() {
  Cache& c = cache();
  if (!c.white) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    c.whiteTexture = std::make_unique<Texture>(s, "white");
    c.white = makeGenerated("white", c.whiteTexture.get());
    // Sample the middle only, away from filtered edges.
    c.white->u0 = c.white->v0 = 0.375f;
    c.white->u1 = c.white->v1 = 0.625f;
  }
  return c.white.get();
}

const SpriteLoadStats& spriteLoadStats() { return cache().stats; }

std::vector<Texture*> spriteFolderPages(const std::string& folder) {
  std::vector<Texture*> pages;
  auto it = cache().folders.find(folder);
  // Looks up with find() because operator[] would add an empty entry, and the folder would then
  // pass for loaded.
  if (it != cache().folders.end())
    for (auto& p : it->second.pages) pages.push_back(p.get());
  return pages;
}

// The generated sprites, the raster scale and the counters are kept.
void clearSpriteCache() {
  Cache& c = cache();
  c.folders.clear();
  c.byPath.clear();
  c.missing.clear();
}

}  // namespace engine
