#pragma once
// Text drawn with SDL2_ttf (DejaVu Sans regular and bold from fonts-dejavu-core),
// rasterised white once per (text, pixel size, bold) and tinted when drawn. Entries
// unused for a couple of seconds are dropped once the cache grows large.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
 public:
  static TextCache& get();
  ~TextCache();

  // White text on transparent pixels; nullptr for empty text or when no font loads.
  // Lines break at '\n'.
  Texture* texture(std::string_view utf8, int sizePx, bool bold);
  // Width of the widest line and the height of all lines, in pixels.
  Vec2 measure(std::string_view utf8, int sizePx, bool bold);
  // Called once per rendered frame.
  void endFrame();
  void clear();
  size_t size() const { return entries_.size(); }

  static int clampSize(float sizePx);

 private:
  struct Key {
    std::string text;
    int size;
    bool bold;
  };
  struct KeyView {
    std::string_view text;
    int size;
    bool bold;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.bold != b.bold) return a.bold < b.bold;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Entry {
    std::unique_ptr<Texture> texture;
    uint64_t lastUsed = 0;
  };
  TTF_Font* font(int sizePx, bool bold);

  std::map<Key, Entry, Less> entries_;
  std::map<int, TTF_Font*> fonts_;  // key: size * 2 + bold
  uint64_t frame_ = 0;
  bool failed_ = false;
  std::string line_;  // scratch
};

}  // namespace engine
