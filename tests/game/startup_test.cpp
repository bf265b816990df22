// Scene singletons and the start-up of the play scene: registration, duplicates,
// disable-on-start, the game manager's creation and start steps, and the play scene
// file with a reload.
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SaveManager.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/core/BaseUI.h"
#include "game/core/GameManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIManager.h"
#include "game/world/DigInGround.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

struct Probe : BaseSingleton<Probe> {
  int awakes = 0, starts = 0;
  void InitOnAwakeFuction() override { ++awakes; }
  void InitOnStartFuction() override { ++starts; }
};

struct ProbeUI : BaseUI<ProbeUI> {
  int components = 0, events = 0;
  void GetUIComponents() override { ++components; }
  void SetUIEvents() override { ++events; }
};

using StartupFixture = GameFixture;

}  // namespace

TEST_F(StartupFixture, LaterSingletonReplacesEarlierAndDisableOnStartStillInitialises) {
  Probe* first = manager<Probe>("first");
  EXPECT_EQ(Probe::instance.get(), first);
  Node* n = scene.createNode("second");
  n->setActive(false);
  Probe* second = n->addComponent<Probe>();
  second->disableOnStart = true;
  n->setActive(true);
  EXPECT_EQ(Probe::instance.get(), second);
  EXPECT_EQ(second->awakes, 1);
  frame();
  EXPECT_FALSE(n->activeSelf());
  EXPECT_EQ(second->starts, 1);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(Probe::instance.get(), second);  // still registered while inactive
  n->destroy();
  frame();
  EXPECT_EQ(Probe::instance.get(), nullptr);  // never re-registered, but never dangling
}

TEST_F(StartupFixture, SecondUIRootLogsAndStaysUninitialised) {
  ProbeUI* first = manager<ProbeUI>("UIRoot");
  ProbeUI* second = manager<ProbeUI>("OtherRoot");
  EXPECT_EQ(ProbeUI::instance.get(), first);
  EXPECT_EQ(first->components + first->events, 2);
  EXPECT_EQ(second->components + second->events, 0);
  EXPECT_EQ(logsWith("have 2 instance is Create: OtherRoot"), 1);
  first->node()->destroy();
  frame();
  ProbeUI* third = manager<ProbeUI>("UIRoot");
  EXPECT_EQ(ProbeUI::instance.get(), third);
}

// The play scene as the program starts it, with the frame-rate request of a fresh
// process.
struct PlayScene : game_test::PlaySceneFixture {
  struct FrameRate {
    int saved = time().targetFrameRate();
    FrameRate() { time().setTargetFrameRate(30); }
    ~FrameRate() { time().setTargetFrameRate(saved); }
  } frameRate;
  Restore<bool> frameRateAsked{GameManager::isTargetFrameRate, false};
};

TEST_F(PlayScene, StartUpBuildsEveryManagerShowsTheMenuAndLocksTheCamera) {
  ASSERT_TRUE(GameManager::instance);
  EXPECT_TRUE(GameManager::instance->node()->activeSelf());
  EXPECT_EQ(time().targetFrameRate(), 60);
  EXPECT_EQ(GameManager::spriteBurnColor, (Color{0x57 / 255.f, 0x57 / 255.f, 0x57 / 255.f, 1}));
  EXPECT_EQ(GameManager::spriteFewObjectBrockenColor, (Color{0x5E / 255.f, 0x5E / 255.f, 0x5E / 255.f, 1}));
  // Every manager the game frame calls is registered.
  EXPECT_TRUE(CameraManager::instance && CameraMove::instance && TagSkillManager::instance &&
              DigInGround::instance && MenuPanelManager::instance && AudioManager::instance &&
              SkillManager::instance && UIManager::instance && ChangerSceneImage::instance);

  // The start steps: first-run settings, the menu with its preview, the sound catalogue,
  // the camera locked.
  EXPECT_EQ(gameSettings().getInt(SaveManager::SET_FIRST_TIME_PLAY_GAME), 1);
  EXPECT_TRUE(MenuPanelManager::instance->IsMenuShown());
  EXPECT_EQ(MenuPanelManager::instance->MapPreviewParent->childCount(), 1u);
  EXPECT_EQ(AudioManager::instance->soundList.size(), kAudioEnumCount - 1);
  EXPECT_TRUE(CameraMove::instance->blockCameraMove);

  MapManager* map = MapManager::instance.get();
  PoolManager* pools = PoolManager::instance.get();
  ASSERT_TRUE(map && pools && GroundLayer::instance);
  EXPECT_TRUE(map->LoadFromFile && map->leftBorder && map->topBorder && map->rightBorder);
  EXPECT_FALSE(map->leftBorder->activeSelf());
  EXPECT_EQ(map->LoadFromFile->childCount(), 0u);  // no map before Play
  EXPECT_TRUE(pools->effectHolder() && pools->skillObjHolder() && pools->breakPartHolder());
  ASSERT_TRUE(GroundLayer::instance->GetGroundBody());
  EXPECT_EQ(GroundLayer::instance->GetGroundBody()->type(), BodyType::Static);
  EXPECT_EQ(GroundLayer::instance->node()->tag(), TagAndLayerHolder::groundTag);
  EXPECT_FLOAT_EQ(GroundLayer::GetGroundYPos(), -30.88f);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->orthographicSize, 40);
}

TEST_F(PlayScene, AReloadKeepsThePoolsAndTheSoundsAndAsksForTheFrameRateOnce) {
  PoolManager* pools = PoolManager::instance.get();
  AudioManager* audio = AudioManager::instance.get();
  Node* effect = PoolManager::SpawnPool(Template::load("Test/Blocks/Crate"));
  effect->setParent(pools->effectHolder());
  effect->setActive(true);
  Ref<GameManager> oldGame = GameManager::instance;
  Ref<Node> oldMenu(MenuPanelManager::instance->node());
  time().setTargetFrameRate(30);
  scene.loadScene(kPlayScene);
  frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(PoolManager::instance.get(), pools);
  EXPECT_EQ(AudioManager::instance.get(), audio);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(effect->destroying());
  int poolManagers = 0;
  for (Node* r : scene.roots()) poolManagers += r->getComponent<PoolManager>() != nullptr;
  EXPECT_EQ(poolManagers, 1);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(oldGame);  // the old scene's manager is gone, a new one registered
  EXPECT_FALSE(oldMenu);
  EXPECT_TRUE(MenuPanelManager::instance->IsMenuShown());  // built again by the new game manager
  EXPECT_EQ(time().targetFrameRate(), 30);  // asked once per process
}

// Play runs the whole map-load flow through the managers of the play scene: the stored
// map is built, and a frame later the borders stand around it and the camera is free at
// its left end.
TEST_F(PlayScene, PlayBuildsTheStoredMapAndFreesTheCameraAtItsLeftEnd) {
  gameSettings().setInt(SaveManager::map_Select, 2);
  seconds(0.8f);  // the menu's entrance
  press("PlayButton");
  seconds(0.1f);
  EXPECT_EQ(logsWith(" in the scene"), 0);  // every manager the flow calls was there
  MapManager* map = MapManager::instance.get();
  ASSERT_GT(map->LoadFromFile->childCount(), 10u);
  EXPECT_FALSE(MenuPanelManager::instance->IsMenuShown());
  for (Node* b : {map->leftBorder.get(), map->topBorder.get(), map->rightBorder.get()}) EXPECT_TRUE(b->activeSelf());
  EXPECT_LT(MapManager::leftBorderPos.x, map->minBlocksX());
  EXPECT_GT(MapManager::rightBorderPos.x, map->maxBlockX());
  EXPECT_FALSE(CameraMove::instance->blockCameraMove);
  const Vec2 view = CameraManager::instance->node()->position2();
  EXPECT_NEAR(view.x, std::min(MapManager::leftBorderPos.x, MapManager::rightBorderPos.x) + CameraManager::cameraHalfWidth,
              1e-3);
}
