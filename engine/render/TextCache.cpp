/*
 * Turns strings into white textures and measures them, keeping both the opened fonts and the
 * rendered results. A texture request looks in entries_ first, and on a miss opens or reuses a
 * font, renders the text and stores it stamped with the current frame. endFrame advances that
 * frame counter and evicts stale entries, so a returned pointer should be fetched again each frame
 * and not kept.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

TextCache& TextCache::get() {
  static TextCache cache;
  return cache;
}

TextCache::~TextCache() {
  // Fonts are released by TTF_Quit (or at process exit); closing them after it would crash.
  if (TTF_WasInit())
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

int TextCache::clampSize(float sizePx) { return std::clamp(static_cast<int>(std::lround(sizePx)), 4, 512); }

TTF_Font* TextCache::font(int size, bool bold) {
  // Size and weight share one integer: 24 px bold is 49, 24 px regular is 48.
  int key = size * 2 + (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // One failure stops all later attempts to open a font, so the error is logged once and not every
  // frame; fonts already open are still returned above.
  if (failed_) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    logError("text: SDL_ttf failed to start: %s", TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, size);
  if (!f) {
    logError("text: font %s not found (%s); install fonts-dejavu-core", bold ? kBold : kRegular, TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

Texture* TextCache::texture(std::string_view utf8, int sizePx, bool bold) {
  if (utf8.empty()) return nullptr;
  sizePx = std::clamp(sizePx, 4, 512);
  // KeyView with the transparent comparator lets a hit be found without building a std::string.
  auto it = entries_.find(KeyView{utf8, sizePx, bold});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.get();
  }
  TTF_Font* f = font(sizePx, bold);
  if (!f) return nullptr;
  std::string text(utf8);
  // Wrap width 0 breaks lines at '\n' and nowhere else, which is what measure() assumes.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  Entry& e = entries_[Key{std::move(text), sizePx, bold}];
  e.texture = std::make_unique<Texture>(s, "text");
  e.lastUsed = frame_;
  return e.texture.get();
}

Vec2 TextCache::measure(std::string_view utf8, int sizePx, bool bold) {
  sizePx = std::clamp(sizePx, 4, 512);
  TTF_Font* f = font(sizePx, bold);
  // Without a font the size is a rough guess of 0.6 of the size per byte on a single line: "Hello"
  // at 20 px gives 60 x 20.
  if (!f) return {0.6f * sizePx * utf8.size(), static_cast<float>(sizePx)};
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = utf8.find('\n', start);
    line_.assign(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    int w = 0, h = 0;
    if (!line_.empty()) TTF_SizeUTF8(f, line_.c_str(), &w, &h);
    widest = std::max(widest, w);
    // Empty lines count too, so a trailing '\n' adds one line of height.
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  int lineSkip = TTF_FontLineSkip(f);
  int height = TTF_FontHeight(f) + (lines - 1) * lineSkip;
  return {static_cast<float>(widest), static_cast<float>(height)};
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() < 256) return;
  // An entry last used in frame 10 survives through frame 130 and goes when frame_ reaches 131.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.lastUsed + 120 < frame_ ? entries_.erase(it) : std::next(it);
}

void TextCache::clear() { entries_.clear(); }

}  // namespace engine
