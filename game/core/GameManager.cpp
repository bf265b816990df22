#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/time/Time.h"
#include "game/core/GameHooks.h"
#include "game/map/MapManager.h"

namespace Dovrel::Kestrune {

namespace {
void call(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

bool GameManager::effectIsOn() { return GameHooks::EffectIsOn ? GameHooks::EffectIsOn() : true; }
bool GameManager::fireIsOn() { return GameHooks::FireIsOn ? GameHooks::FireIsOn() : true; }

void GameManager::onCreate() {
  BaseSingleton::onCreate();
  InitStaticData();
}

void GameManager::InitStaticData() {
  engine::Color::fromHtml("#575757", spriteBurnColor);
  engine::Color::fromHtml("#5E5E5E", spriteFewObjectBrockenColor);
  call(GameHooks::InitSkin);
  if (!isTargetFrameRate) {
    isTargetFrameRate = true;
    engine::time().setTargetFrameRate(60);
  }
}

void GameManager::onStart() {
  BaseSingleton::onStart();
  InitGame();
}

void GameManager::InitGame() {
  call(GameHooks::SetFirstTimePlayGame);
  call(GameHooks::InitMenu);
  call(GameHooks::SetMapPreview);
  call(GameHooks::InitAudioClip);
  if (GameHooks::SetBlockCameraMove) GameHooks::SetBlockCameraMove(true);
}

void GameManager::LoadMap(int map_index) {
  if (!onLoadMapEvent.empty()) onLoadMapEvent.invoke();
  call(GameHooks::ResetSkill);
  call(GameHooks::RefreshGround);
  MapManager* map = MapManager::instance.get();
  if (!map) {
    engine::logError("GameManager: no MapManager in the scene; map %d is not built", map_index);
  } else {
    map->CheckJsonMapsExited();
    map->DisableMapBorder();
    map->LoadBuiltInMap(map_index);
  }
  startRoutine(AfterLoadMap());
}

engine::Routine GameManager::AfterLoadMap() {
  // The old map's blocks are destroyed at the end of the frame of the load.
  co_await engine::nextFrame();
  MapManager* map = MapManager::instance.get();
  if (map) map->SetMinMaxBlockPosInCurrenMap();
  call(GameHooks::SaveOriginalCameraPos);
  call(GameHooks::ResetCamera);
  if (map) {
    map->SetMapBorderPosition();
    map->ActiveMapBorder();
  }
  call(GameHooks::SetLimitCamera);
  if (GameHooks::SetBlockCameraMove) GameHooks::SetBlockCameraMove(false);
  call(GameHooks::SetCameraToLeftEdge);
}

KESTRUNE_COMPONENT(GameManager, "GameManager", f.add<bool>("disableOnStart", &GameManager::disableOnStart));

}  // namespace Dovrel::Kestrune
