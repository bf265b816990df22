#pragma once
// Loads and keeps the sprite sets in which blocks look up their cracked sprites, and
// reads folders of text resources.
#include <functional>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Dovrel::Kestrune {

struct ReadFileHelper {
  using SpriteList = std::vector<const engine::Sprite*>;

  // Every sprite under "Texture/Building", loaded on the first call; the same list after.
  static const SpriteList& ReadBuildingTexture();
  // The same for "Texture/decorated".
  static const SpriteList& ReadDecoratedTexture();
  // The sprites of "SingleResource/GreenTruck", ".../PurpleTruck", ".../TurquoiseTruck",
  // in that order, built on the first call; every call returns a new copy.
  static SpriteList ReadCracksTextureCollection();
  // Calls `actionWithContent` with the text of every text resource directly under
  // `path` (nothing when the callback is empty; unreadable ones are skipped).
  static void ReadResourcesText(const std::string& path, const std::function<void(const std::string&)>& actionWithContent);

  static inline SpriteList buildingTexture;
  static inline SpriteList decoratedTexture;
  static inline SpriteList cracksTextureCollection;

 private:
  static inline bool buildingLoaded_ = false, decoratedLoaded_ = false, cracksLoaded_ = false;
};

}  // namespace Dovrel::Kestrune
