// The on-disk atlas cache: a warm load gives the same sprites and pixels as a cold one
// without rasterising; a changed folder is rebuilt; a damaged or unwritable cache is
// logged and worked around.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/AtlasCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Loads a small folder of SVGs through the sprite loader and checks when its atlas comes from the
// disk cache and when it is rasterised again. The fixture gives each test its own resource and
// cache folders, and collects log lines above Info level. Tests call reload(), which drops the
// sprites in memory, loads the folder and returns how many SVGs were rasterised: 0 means the cache
// served it. Snapshots of the sprites' records and pixels then show whether two loads gave the
// same result.
constexpr const char* kFolder = "Pics";

// Binary mode keeps the bytes exact, which matters for cache files. A file that can't be opened
// reads as an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a following reload reads the file.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// What a loaded folder shows: every sprite's record and its pixels.
struct Snapshot {
  std::vector<std::string> records;
  std::vector<std::string> pixels;
  bool operator==(const Snapshot&) const = default;
};

// Flattens sprites into strings so that loads can be compared after clearSpriteCache(). It copies
// everything it needs and keeps no Sprite pointers. Order matters: the same sprites in another
// order compare unequal.
Snapshot snapshot(const std::vector<const Sprite*>& sprites) {
  Snapshot s;
  for (const Sprite* sp : sprites) {
    // std::to_string prints floats with six decimals, so smaller differences in sizes, UVs or
    // outlines go unnoticed here.
    std::string r = sp->path + " " + sp->name + " " + std::to_string(sp->size.x) + "x" + std::to_string(sp->size.y) +
                    " uv " + std::to_string(sp->u0) + "," + std::to_string(sp->v0) + "," + std::to_string(sp->u1) +
                    "," + std::to_string(sp->v1) + " outline";
    for (Vec2 p : sp->outline) r += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    s.records.push_back(r);
    const SDL_Surface* page = sp->texture->surface();
    // UVs are fractions of the page. Adding 0.5 before the cast rounds to the nearest pixel, so a
    // product of 63.9999 gives 64 and not 63.
    int x0 = static_cast<int>(sp->u0 * page->w + 0.5f), y0 = static_cast<int>(sp->v0 * page->h + 0.5f);
    int x1 = static_cast<int>(sp->u1 * page->w + 0.5f), y1 = static_cast<int>(sp->v1 * page->h + 0.5f);
    std::string px;
    // Copied row by row, since a surface's pitch may be wider than its visible pixels. The
    // arithmetic takes four bytes per pixel: a sprite 10 pixels wide adds 40 bytes per row.
    for (int y = y0; y < y1; ++y)
      px.append(static_cast<const char*>(page->pixels) + y * page->pitch + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
    s.pixels.push_back(px);
  }
  return s;
}

struct AtlasCacheTest : ::testing::Test {
  fs::path tmp;
  std::string savedRoot, savedCache;
  std::vector<std::string> warnings;

  void SetUp() override {
    savedRoot = Resources::root();
    savedCache = atlasCacheRoot();
    std::string pattern = (fs::temp_directory_path() / "kestrune-atlas-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
    tmp = mkdtemp(pattern.data());
    fs::create_directories(tmp / "res" / kFolder);
    for (const char* name : {"Crate", "Disc", "Glass", "Leaf"})
      fs::copy_file(fs::path(savedRoot) / "Test/Shapes" / (std::string(name) + ".svg"),
                    tmp / "res" / kFolder / (std::string(name) + ".svg"));
    Resources::setRoot((tmp / "res").string());
    setAtlasCacheRoot((tmp / "cache").string());
    // Sprites loaded by earlier tests must go once the roots have changed, or they could stand in
    // for this folder's.
    clearSpriteCache();
    setLogSink([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) warnings.push_back(line);
    });
  }

  void TearDown() override {
    // The sink captures this fixture, so it is removed before the fixture goes away.
    setLogSink({});
    clearSpriteCache();
    Resources::setRoot(savedRoot);
    setAtlasCacheRoot(savedCache);
    fs::remove_all(tmp);
  }

  fs::path cacheFile() const { return atlas_cache::fileOf(kFolder); }
  fs::path svg(const char* name) const { return tmp / "res" / kFolder / (std::string(name) + ".svg"); }

  // Loads the folder afresh (as a new process would) and tells how many SVGs that took.
  int reload(Snapshot& out) {
    clearSpriteCache();
    // The counter runs on across loads, so only the difference belongs to this one.
    int before = spriteLoadStats().svgsRasterised;
    out = snapshot(loadSprites(kFolder));
    return spriteLoadStats().svgsRasterised - before;
  }
};

TEST_F(AtlasCacheTest, WarmLoadReadsTheCacheAndMatchesTheColdLoad) {
  Snapshot cold, warm, again;
  EXPECT_EQ(reload(cold), 4);
  ASSERT_TRUE(fs::exists(cacheFile()));
  EXPECT_EQ(cold.records.size(), 4u);

  // Taken after the cold load, so the warm load must add exactly one.
  int fromCache = spriteLoadStats().foldersFromCache;
  EXPECT_EQ(reload(warm), 0);
  EXPECT_EQ(spriteLoadStats().foldersFromCache, fromCache + 1);
  EXPECT_EQ(warm, cold);

  // The step-wise load reads the same file.
  clearSpriteCache();
  SpriteFolderLoad load(kFolder);
  EXPECT_TRUE(load.step()) << "one step from the cache";
  EXPECT_EQ(snapshot(loadSprites(kFolder)), cold);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AtlasCacheTest, ChangedFolderIsRebuiltQuietly) {
  struct Case {
    const char* what;
    std::function<void(AtlasCacheTest&)> change;
    size_t sprites;  // in the folder afterwards; the cases run in turn
  } cases[] = {
      {"an edited SVG",
       [](AtlasCacheTest& t) {
         std::string text = readAll(t.svg("Disc"));
         auto at = text.find("<svg");
         // The comment goes in just before the root element, behind any XML declaration. The
         // file's bytes change while the picture stays the same.
         writeAll(t.svg("Disc"), text.substr(0, at) + "<!-- edited -->" + text.substr(at));
       },
       4},
      {"a new SVG", [](AtlasCacheTest& t) { fs::copy_file(t.svg("Leaf"), t.svg("Leaf2")); }, 5},
      {"a removed SVG", [](AtlasCacheTest& t) { fs::remove(t.svg("Glass")); }, 4},  // after the one added
  };
  // The cases build on each other: four SVGs stay four after the edit, become five with Leaf2 and
  // drop back to four without Glass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot before, after, warm;
    // Makes sure the cache matches the folder before the change, so the rasterising counted next
    // comes from the change alone.
    reload(before);
    c.change(*this);
    EXPECT_EQ(reload(after), static_cast<int>(c.sprites)) << "rasterised again";
    EXPECT_EQ(after.records.size(), c.sprites);
    EXPECT_EQ(reload(warm), 0) << "the rebuilt folder was stored";
    EXPECT_EQ(warm, after);
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AtlasCacheTest, DamagedCacheFileIsLoggedAndRebuilt) {
  Snapshot cold;
  reload(cold);
  const std::string good = readAll(cacheFile());
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"one byte changed", [&] {
         std::string b = good;
         // XOR with a non-zero value always alters the byte, and the file keeps its length, so the
         // size alone can't give the damage away.
         b[b.size() / 3] ^= 0x5a;
         return b;
       }()},
      {"not a cache file", "<svg>not an atlas</svg>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(cacheFile(), c.bytes);
    // Cleared for each case, so the count of one below covers this damage only. It must still be
    // one after the warm load, which shows that the rewritten file is accepted without complaint.
    warnings.clear();
    Snapshot got, warm;
    EXPECT_EQ(reload(got), 4);
    EXPECT_EQ(got, cold);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(cacheFile().string()), std::string::npos) << warnings[0];
    EXPECT_EQ(reload(warm), 0) << "rewritten whole";
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(AtlasCacheTest, UnwritableCacheStillLoadsWithOneLogLine) {
  // A regular file stands where a parent directory is needed, so the cache folder can't be created
  // beneath it.
  writeAll(tmp / "blocker", "a file where the cache folder would be");
  setAtlasCacheRoot((tmp / "blocker" / "cache").string());
  Snapshot first, second;
  EXPECT_EQ(reload(first), 4);
  EXPECT_EQ(first.records.size(), 4u);
  // Nothing could be stored, so the second load rasterises all four again, yet adds no second
  // warning.
  EXPECT_EQ(reload(second), 4);
  EXPECT_EQ(second, first);
  EXPECT_EQ(warnings.size(), 1u) << "one line per run";
}

}  // namespace
