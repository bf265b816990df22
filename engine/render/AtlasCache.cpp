/*
 * Turns a packed sprite folder into one checksummed file and back, so that a later start can skip
 * rasterising. The caller computes a key with keyOf and tries read, which loads the bytes and
 * hands them to parse; when that fails, it makes the folder itself and passes it to write with the
 * same key. Writer and Reader define the layout between them, so the field order in write and
 * parse must change together, along with kFormat. The root directory and the write-failure flag
 * are shared by the whole process through root(), without a lock.
 */
#include "engine/render/AtlasCache.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <zstd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bump when the layout of the file or the way pages are made changes.
constexpr uint32_t kFormat = 1;
// Eight characters with no terminating NUL, so it is compared and appended by sizeof, not as a C
// string.
constexpr char kMagic[8] = {'K', 'S', 'A', 'T', 'L', 'A', 'S', '\n'};
constexpr int kCompression = 1;  // zstd's fastest level: pages are mostly transparent
// Largest page side parse accepts, 16384 pixels; it is checked before a surface of that size is
// allocated.
constexpr int kMaxSide = 1 << 14;
constexpr uintmax_t kMaxFileBytes = 256u << 20;  // far above any folder's (a few MB)

// An unset dir and an empty one differ: unset means the environment has still to be asked, empty
// means the cache is off.
struct Root {
  std::optional<std::string> dir;  // unset: from the environment on first use
  bool writeFailureLogged = false;
};

Root& root() {
  static Root r;
  return r;
}

// A variable that is set but empty counts as unset, so an empty XDG_CACHE_HOME falls through to
// HOME.
std::string environmentRoot() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "kestrune").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".cache" / "kestrune").string();
  return "";
}

// A running 64-bit hash, used both for folder keys and for the file's checksum. Each byte is xored
// in before the multiply, so the order of the bytes matters; the product wraps modulo 2^64.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // Hashes the value's raw bytes, so it suits plain scalars; padding inside a struct would enter
  // the hash.
  template <class T>
  void value(const T& v) {
    add(&v, sizeof v);
  }
  // The length goes in first so that neighbouring strings cannot run together: "ab","c" and
  // "a","bc" hash differently.
  void text(const std::string& s) {
    value(static_cast<uint64_t>(s.size()));
    add(s.data(), s.size());
  }
};

// ---- a byte buffer with the few field kinds the file has ----

struct Writer {
  std::string out;
  // Appends the value in the machine's own byte order and at the width of T. Callers therefore
  // cast to fixed-width types, which parse names again when it reads.
  template <class T>
  void value(T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void text(const std::string& s) {
    value(static_cast<uint32_t>(s.size()));
    out += s;
  }
};

// Reads fields in sequence and keeps the first error. After an error each read returns a zero or
// empty value and leaves `at` where it is, so parse can read several fields before it checks.
struct Reader {
  const std::string& in;
  size_t at = 0;
  std::string error;

  bool need(size_t n, const char* what) {
    if (!error.empty()) return false;
    // `at` stays within the buffer, so this subtraction cannot wrap, whereas at + n could for a
    // huge n taken from the file.
    if (in.size() - at < n) error = std::string("truncated at ") + what;
    return error.empty();
  }
  template <class T>
  T value(const char* what) {
    T v{};
    if (need(sizeof v, what)) {
      std::memcpy(&v, in.data() + at, sizeof v);
      at += sizeof v;
    }
    return v;
  }
  std::string text(const char* what) {
    uint32_t n = value<uint32_t>(what);
    if (!need(n, what)) return {};
    std::string s = in.substr(at, n);
    at += n;
    return s;
  }
  void fail(const std::string& why) {
    if (error.empty()) error = why;
  }
};

// Makes a flat file name from a folder path: "ui/icons" becomes "ui%2Ficons". The percent sign is
// escaped too, so different folders get different names, and "%root" for the empty path cannot
// clash because "%ro" is not an escape.
std::string encodeName(const std::string& folder) {
  std::string out;
  for (unsigned char c : folder) {
    if (std::isalnum(c) || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating NUL.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out.empty() ? "%root" : out;
}

bool readWhole(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return static_cast<bool>(in) || in.eof();
}

// Removes temporaries of `target` left by processes that stopped before their rename.
void removeStaleTemporaries(const fs::path& target) {
  std::error_code ec;
  // Must match the temporary name built in write: a dot, the target's file name, a dot, the
  // process id and ".tmp".
  const std::string prefix = "." + target.filename().string() + ".";
  auto now = fs::file_time_type::clock::now();
  for (auto& e : fs::directory_iterator(target.parent_path(), ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || e.path().extension() != ".tmp") continue;
    auto age = now - e.last_write_time(ec);
    // The age limit spares a temporary that another process may still be writing.
    if (!ec && age > std::chrono::minutes(10)) fs::remove(e.path(), ec);
  }
}

// Fills `out` or returns false with either `stale` set or a reason in `why`. Pages are appended to
// out.pages and the sprites index them from 0, so `out` must come in without pages.
bool parse(const std::string& bytes, uint64_t key, PackedFolder& out, std::string& why, bool& stale) {
  stale = false;
  if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a sprite cache file";
    return false;
  }
  // The last 8 bytes hold the hash of everything before them. It is checked before any count or
  // length from the file is used.
  Fnv sum;
  sum.add(bytes.data(), bytes.size() - 8);
  uint64_t stored;
  std::memcpy(&stored, bytes.data() + bytes.size() - 8, 8);
  if (stored != sum.h) {
    why = "checksum mismatch";
    return false;
  }
  Reader r{bytes, sizeof kMagic, {}};
  uint32_t format = r.value<uint32_t>("format");
  uint64_t fileKey = r.value<uint64_t>("key");
  // A different key is the normal result of an edited sprite, so it is reported as stale and not
  // as damage.
  if (r.error.empty() && (format != kFormat || fileKey != key)) {
    stale = true;
    return false;
  }
  uint32_t count = r.value<uint32_t>("sprite count");
  if (count > 100000) r.fail("sprite count out of range");
  // Collected locally and moved to `out` at the end, so a failed parse leaves out.sprites as it
  // was.
  std::vector<PackedSprite> sprites;
  for (uint32_t i = 0; i < count && r.error.empty(); ++i) {
    PackedSprite s;
    s.name = r.text("sprite name");
    s.path = r.text("sprite path");
    s.pixelSize.x = r.value<float>("sprite size");
    s.pixelSize.y = r.value<float>("sprite size");
    s.page = r.value<int32_t>("sprite page");
    s.x = r.value<int32_t>("sprite rectangle");
    s.y = r.value<int32_t>("sprite rectangle");
    s.w = r.value<int32_t>("sprite rectangle");
    s.h = r.value<int32_t>("sprite rectangle");
    uint32_t points = r.value<uint32_t>("outline");
    if (points > 1u << 20) r.fail("outline out of range");
    for (uint32_t k = 0; k < points && r.error.empty(); ++k) {
      float px = r.value<float>("outline");
      float py = r.value<float>("outline");
      s.outline.push_back({px, py});
    }
    sprites.push_back(std::move(s));
  }
  uint32_t pageCount = r.value<uint32_t>("page count");
  if (pageCount > 1024) r.fail("page count out of range");
  std::vector<int> pageW, pageH;
  for (uint32_t p = 0; p < pageCount && r.error.empty(); ++p) {
    int w = r.value<int32_t>("page size"), h = r.value<int32_t>("page size");
    uint64_t size = r.value<uint64_t>("page data");
    if (!r.error.empty()) break;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
      r.fail("page size out of range");
      break;
    }
    // Confirms that the compressed bytes are there before zstd is given a pointer to them.
    if (!r.need(size, "page data")) break;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!page) {
      r.fail(std::string("cannot make a page: ") + SDL_GetError());
      break;
    }
    out.pages.push_back(page);
    // The pitch is not stored. The unpacked length must equal pitch × height of the new surface
    // exactly, or the page is refused.
    const size_t expect = static_cast<size_t>(page->pitch) * h;
    size_t got = ZSTD_decompress(page->pixels, expect, bytes.data() + r.at, size);
    if (ZSTD_isError(got) || got != expect) r.fail("page pixels do not unpack");
    r.at += size;
    pageW.push_back(w);
    pageH.push_back(h);
  }
  // Reader's limit is the whole file, checksum included, so this also catches fields that ran on
  // into the last 8 bytes.
  if (r.error.empty() && r.at != bytes.size() - 8) r.fail("trailing bytes");
  // Runs after the pages because it needs their sizes. Without an error pageW and pageH have
  // pageCount entries, so a page index that passed the range test can be used on them.
  for (const PackedSprite& s : sprites) {
    if (!r.error.empty()) break;
    if (s.page < 0 || s.page >= static_cast<int>(pageCount) || s.x < 0 || s.y < 0 || s.w < 1 || s.h < 1 ||
        s.x + s.w > pageW[s.page] || s.y + s.h > pageH[s.page] || !std::isfinite(s.pixelSize.x) ||
        !std::isfinite(s.pixelSize.y))
      r.fail("sprite rectangle outside its page");
  }
  if (!r.error.empty()) {
    why = r.error;
    // Empties out.pages as well as freeing the surfaces, so the destructor does not free them
    // again.
    for (SDL_Surface* p : out.takePages()) SDL_FreeSurface(p);
    return false;
  }
  out.sprites = std::move(sprites);
  return true;
}

}  // namespace

PackedFolder::~PackedFolder() {
  for (SDL_Surface* p : pages) SDL_FreeSurface(p);
}

// The swap leaves `pages` empty, so the destructor has nothing left to free.
std::vector<SDL_Surface*> PackedFolder::takePages() {
  std::vector<SDL_Surface*> out;
  out.swap(pages);
  return out;
}

void setAtlasCacheRoot(const std::string& dir) { root().dir = dir; }

// The environment is read once, on the first call without a root set; later changes to the
// variables have no effect.
const std::string& atlasCacheRoot() {
  Root& r = root();
  if (!r.dir) r.dir = environmentRoot();
  return *r.dir;
}

namespace atlas_cache {

// The order of svgFiles is part of the key. Only file names are hashed, not directories, so moving
// the whole sprite tree keeps the key.
uint64_t keyOf(const std::vector<std::string>& svgFiles, float rasterScale) {
  Fnv h;
  h.value(kFormat);
  h.value(rasterScale);
  // The version linked at run time, so updating the library alone changes the key.
  const SDL_version* image = IMG_Linked_Version();
  h.value(image->major);
  h.value(image->minor);
  h.value(image->patch);
  std::string bytes;
  for (const std::string& file : svgFiles) {
    h.text(fs::path(file).filename().string());
    // A fixed marker keeps the key defined when a file cannot be read; the key changes once the
    // real contents can be hashed.
    if (!readWhole(file, bytes)) bytes = "\x01unreadable";
    h.text(bytes);
  }
  return h.h;
}

std::string fileOf(const std::string& folder) {
  const std::string& dir = atlasCacheRoot();
  if (dir.empty()) return "";
  return (fs::path(dir) / "atlas" / (encodeName(folder) + ".atlas")).string();
}

bool read(const std::string& folder, uint64_t key, PackedFolder& out) {
  std::string file = fileOf(folder);
  if (file.empty()) return false;
  std::string bytes;
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  // On failure file_size returns the largest uintmax_t, which passes the comparison; the !ec
  // tested after it keeps that from being reported as an oversized file.
  if (fs::file_size(file, ec) > kMaxFileBytes && !ec) {
    logWarn("sprite cache %s is unreadable (larger than any cache file); rebuilding it", file.c_str());
    return false;
  }
  if (!readWhole(file, bytes)) return false;
  std::string why;
  bool stale = false;
  if (parse(bytes, key, out, why, stale)) return true;
  // A missing or stale file stays quiet; only damage is logged.
  if (!stale) logWarn("sprite cache %s is unreadable (%s); rebuilding it", file.c_str(), why.c_str());
  return false;
}

bool write(const std::string& folder, uint64_t key, const PackedFolder& in) {
  std::string file = fileOf(folder);
  if (file.empty()) return false;
  for (SDL_Surface* page : in.pages)
    if (!page) return false;  // a page that could not be made is not worth keeping
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.value(kFormat);
  w.value(key);
  w.value(static_cast<uint32_t>(in.sprites.size()));
  for (const PackedSprite& s : in.sprites) {
    w.text(s.name);
    w.text(s.path);
    w.value(s.pixelSize.x);
    w.value(s.pixelSize.y);
    w.value(static_cast<int32_t>(s.page));
    for (int v : {s.x, s.y, s.w, s.h}) w.value(static_cast<int32_t>(v));
    w.value(static_cast<uint32_t>(s.outline.size()));
    for (Vec2 p : s.outline) {
      w.value(p.x);
      w.value(p.y);
    }
  }
  w.value(static_cast<uint32_t>(in.pages.size()));
  std::string packed;
  for (SDL_Surface* page : in.pages) {
    const size_t size = static_cast<size_t>(page->pitch) * page->h;
    // Sized for zstd's worst case, so a page that does not compress still fits.
    packed.resize(ZSTD_compressBound(size));
    size_t n = ZSTD_compress(packed.data(), packed.size(), page->pixels, size, kCompression);
    if (ZSTD_isError(n)) {
      logWarn("sprite cache: cannot compress a page of %s: %s", folder.c_str(), ZSTD_getErrorName(n));
      return false;
    }
    w.value(static_cast<int32_t>(page->w));
    w.value(static_cast<int32_t>(page->h));
    // The compressed length comes before the data because parse needs it to find the end of the
    // page.
    w.value(static_cast<uint64_t>(n));
    w.out.append(packed.data(), n);
  }
  Fnv sum;
  sum.add(w.out.data(), w.out.size());
  w.value(sum.h);

  fs::path target(file);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  removeStaleTemporaries(target);
  // The temporary sits in the target's own directory so that the rename stays on one file system,
  // and the process id keeps two processes from writing the same one.
  fs::path temp = target.parent_path() /
                  ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(w.out.data(), static_cast<std::streamsize>(w.out.size()));
    // Closing flushes the last bytes, so a full disk shows in the stream's state before the file
    // is renamed into place.
    out.close();
    ok = static_cast<bool>(out);
  }
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    if (!root().writeFailureLogged) {
      root().writeFailureLogged = true;
      logWarn("sprite cache: cannot write %s; sprites are rasterised at every start", file.c_str());
    }
  }
  return ok;
}

}  // namespace atlas_cache

}  // namespace engine
