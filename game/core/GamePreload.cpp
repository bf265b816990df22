#include "game/core/GamePreload.h"

#include "engine/preload/Preloader.h"
#include "game/core/PoolManager.h"
#include "game/map/DataBlock.h"

namespace Dovrel::Kestrune::GamePreload {

namespace {

template <class Table>
void queueTemplates(engine::Preloader& preloader, const Table& paths) {
  for (const auto& [name, path] : paths) preloader.addTemplate(path);
}

}  // namespace

void QueuePlayScene(engine::Preloader& preloader) {
  for (const char* root : {"Texture", "SingleResource", "UIResources"}) preloader.addSpriteFolders(root);
  queueTemplates(preloader, DataBlock::blocksPrefabsPath);
  queueTemplates(preloader, PoolManager::PrefabConfig::PrefabSkillPath);
  queueTemplates(preloader, PoolManager::PrefabConfig::PrefabBuildingEffectPath);
  queueTemplates(preloader, PoolManager::PrefabConfig::PrefabPartsBuildingPath);
  queueTemplates(preloader, PoolManager::PrefabConfig::PrefabExplodeEffectPath);
  preloader.addTemplates("Human/HumanInMap");
  // The worm's body parts, made by CreateWormBody rather than by a pool.
  for (const char* part : {"Object/WormSegment", "Object/WormHead"}) preloader.addTemplate(part);
  // The tutorial panel and its charge picture (created while the hints are not all done).
  for (const char* ui : {"UIResources/StartTutorialPanel", "UIResources/C4Bomb"}) preloader.addTemplate(ui);
}

void QueuePlayScene() {
  if (engine::Preloader* preloader = engine::Preloader::current()) QueuePlayScene(*preloader);
}

}  // namespace Dovrel::Kestrune::GamePreload
