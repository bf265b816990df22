/*
 * Sets up the play scene and funnels map loads, whether built-in, user-made or rewound, through
 * LoadMapWith. That method does what can happen at once and leaves measuring, borders and camera
 * to the AfterLoadMap routine, one frame later. Managers are looked up through their singleton
 * instance when they are needed, and a missing one costs only its own step. Checkpoint gives the
 * rewind a closure that calls LoadMapWith again, so this path is also entered from undo.
 */
#include "game/core/GameManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/replay/Rewind.h"
#include "engine/scene/ComponentType.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SaveManager.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/ads/MediationAds.h"
#include "game/core/GamePreload.h"
#include "game/core/GameStatics.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/TimeControl.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

namespace {
constexpr const char* kName = "GameManager";
}  // namespace

bool GameManager::effectIsOn() { return MenuPanelManager::effectIsOn; }
bool GameManager::fireIsOn() { return MenuPanelManager::fireIsOn; }

void GameManager::onCreate() {
  BaseSingleton::onCreate();
  InitStaticData();
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->rewind().clear();
}

void GameManager::InitStaticData() {
  engine::Color::fromHtml("#575757", spriteBurnColor);
  engine::Color::fromHtml("#5E5E5E", spriteFewObjectBrockenColor);
  InitSkin();
  if (!isTargetFrameRate) {
    isTargetFrameRate = true;
    engine::time().setTargetFrameRate(60);
  }
}

void GameManager::InitSkin() { HumanControl::InitSkin(); }

void GameManager::onStart() {
  BaseSingleton::onStart();
  InitGame();
}

void GameManager::InitGame() {
  GamePreload::QueuePlayScene();
  SaveManager::SetFirstTimePlayGame();
  if (MenuPanelManager* menu = expectInstance<MenuPanelManager>(kName, "MenuPanelManager")) {
    menu->InitMenu();
    menu->SetMapPreview();
  }
  if (AudioManager* audio = expectInstance<AudioManager>(kName, "AudioManager")) audio->InitAudioClip();
  if (CameraMove* move = expectInstance<CameraMove>(kName, "CameraMove")) move->blockCameraMove = true;
}

void GameManager::LoadMap(int map_index) {
  // Stored before LoadMapWith, because Checkpoint copies it and onLoadMapEvent subscribers may
  // read it. LoadMapWith itself leaves it alone, so after a user map it still holds the last
  // built-in index.
  loadingMapIndex_ = map_index;
  LoadMapWith([map_index](MapManager& map) { map.LoadBuiltInMap(map_index); }, "map " + std::to_string(map_index));
}

// Must run before the load changes anything, so that the values copied are those of the moment of
// loading. The closure holds copies and looks the managers up again when it runs, since the
// objects alive now may be gone by then. Without an engine no checkpoint is made and the load goes
// on.
void GameManager::Checkpoint(const std::function<void(MapManager&)>& build, const std::string& what) {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return;
  struct Then {
    int mapIndex;
    bool paused = false;
    int speedIndex = 2;
    float lastTimeShowInter;
  } then{loadingMapIndex_, false, 2, QVRFramework::MediationAds::lastTimeShowInter};
  // Without a TimeControl the defaults above stay: not paused, speed index 2.
  if (const TimeControl* clock = TimeControl::instance.get()) then.paused = clock->IsPaused(), then.speedIndex = clock->SpeedIndex();
  e->checkpointRewind([build, what, then] {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // Clock, ad time and map index go back before LoadMapWith is called, because that call makes a
    // new checkpoint which copies them again. Restored afterwards, they would be missing from the
    // next undo.
    if (TimeControl* clock = TimeControl::instance.get()) {
      clock->SetSpeedIndex(then.speedIndex);
      clock->SetPaused(then.paused);
    }
    QVRFramework::MediationAds::lastTimeShowInter = then.lastTimeShowInter;
    gm->loadingMapIndex_ = then.mapIndex;
    gm->LoadMapWith(build, what);
  });
}

void GameManager::LoadMapWith(const std::function<void(MapManager&)>& build, const std::string& what) {
  Checkpoint(build, what);
  if (!onLoadMapEvent.empty()) onLoadMapEvent.invoke();
  // Also ends an AfterLoadMap still waiting from an earlier load, so two loads in the same frame
  // finish with a single camera and border pass. It has to come before the startRoutine below,
  // which it would otherwise cancel.
  stopAllRoutines();
  GameStatics::ResetForNewMap();
  if (PoolManager* pools = PoolManager::instance.get()) pools->ResetPools();
  if (TagSkillManager* bar = expectInstance<TagSkillManager>(kName, "TagSkillManager")) bar->ResetSkill();
  if (DigInGround* ground = expectInstance<DigInGround>(kName, "DigInGround")) ground->RefreshGround();
  MapManager* map = MapManager::instance.get();
  if (!map) {
    engine::logError("GameManager: no MapManager in the scene; %s is not built", what.c_str());
  } else {
    map->CheckJsonMapsExited();
    map->DisableMapBorder();
    build(*map);
  }
  // Started even when no map was built, so the camera is still reset and unlocked.
  startRoutine(AfterLoadMap());
}

engine::Routine GameManager::AfterLoadMap() {
  // The old map's blocks are destroyed at the end of the frame of the load.
  co_await engine::nextFrame();
  // Looked up after the wait, not carried over from LoadMapWith, as a frame has passed in between.
  MapManager* map = MapManager::instance.get();
  if (map) map->SetMinMaxBlockPosInCurrenMap();
  CameraManager* camera = expectInstance<CameraManager>(kName, "CameraManager");
  if (camera) {
    camera->SaveOriginalCameraPos();
    camera->ResetCamera();
  }
  if (map) {
    map->SetMapBorderPosition();
    map->ActiveMapBorder();
  }
  if (CameraMove* move = expectInstance<CameraMove>(kName, "CameraMove")) {
    move->SetLimitCamera();
    // Lifts the lock set in InitGame, so the camera stays blocked from start until the first load
    // gets here.
    move->blockCameraMove = false;
    move->SetCameraToLeftEdge();
  }
}

KESTRUNE_COMPONENT(GameManager, "GameManager", f.add<bool>("disableOnStart", &GameManager::disableOnStart));

}  // namespace Dovrel::Kestrune
