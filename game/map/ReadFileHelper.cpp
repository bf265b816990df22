/*
 * Loads sprite sets on demand into static lists, each guarded by its own flag, and hands the
 * contents of text resources to a callback.
 */
#include "game/map/ReadFileHelper.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace Dovrel::Kestrune {

const ReadFileHelper::SpriteList& ReadFileHelper::ReadBuildingTexture() {
  if (!buildingLoaded_) {
    // The flag, not the list's emptiness, decides whether to load, so a folder without sprites is
    // not searched again on each call.
    buildingLoaded_ = true;
    buildingTexture = engine::loadSprites("Texture/Building");
  }
  return buildingTexture;
}

const ReadFileHelper::SpriteList& ReadFileHelper::ReadDecoratedTexture() {
  if (!decoratedLoaded_) {
    decoratedLoaded_ = true;
    decoratedTexture = engine::loadSprites("Texture/decorated");
  }
  return decoratedTexture;
}

ReadFileHelper::SpriteList ReadFileHelper::ReadCracksTextureCollection() {
  if (!cracksLoaded_) {
    cracksLoaded_ = true;
    for (const char* folder :
         {"SingleResource/GreenTruck", "SingleResource/PurpleTruck", "SingleResource/TurquoiseTruck"}) {
      const auto& sprites = engine::loadSprites(folder);
      // Appends, so the folder order carries over into the list; the flag above keeps a second
      // call from adding the same sprites twice.
      cracksTextureCollection.insert(cracksTextureCollection.end(), sprites.begin(), sprites.end());
    }
  }
  return cracksTextureCollection;
}

void ReadFileHelper::ReadResourcesText(const std::string& path,
                                       const std::function<void(const std::string&)>& actionWithContent) {
  if (!actionWithContent) return;
  std::vector<std::string> files = engine::Resources::list(path, ".json");
  std::vector<std::string> txt = engine::Resources::list(path, ".txt");
  files.insert(files.end(), txt.begin(), txt.end());
  // std::unique drops only neighbouring duplicates, so the sort must come first. It also fixes the
  // callback order by path across both extensions.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const std::string& file : files) {
    std::string text;
    if (engine::Resources::readText(file, text)) actionWithContent(text);
  }
}

}  // namespace Dovrel::Kestrune
