// Scene singletons and the start-up of the play scene: registration, duplicates,
// disable-on-start, the game manager's creation and start steps, and the play scene
// file with a reload.
#include "engine/app/SceneFiles.h"
#include "engine/render/Camera.h"
#include "game/core/BaseUI.h"
#include "game/core/GameManager.h"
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

struct StartupFixture : GameFixture {
  std::vector<std::string> calls;
  void SetUp() override {
    GameFixture::SetUp();
    auto rec = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
    GameHooks::InitSkin = rec("InitSkin");
    GameHooks::SetFirstTimePlayGame = rec("SetFirstTimePlayGame");
    GameHooks::InitMenu = rec("InitMenu");
    GameHooks::SetMapPreview = rec("SetMapPreview");
    GameHooks::InitAudioClip = rec("InitAudioClip");
    GameHooks::SetBlockCameraMove = [this](bool on) { calls.push_back(on ? "block camera" : "free camera"); };
  }
};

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

TEST_F(StartupFixture, GameManagerCreationThenStartStepsAndFrameRateOnce) {
  GameManager::isTargetFrameRate = false;
  time().setTargetFrameRate(30);
  GameManager* gm = manager<GameManager>("GameManager");
  EXPECT_EQ(calls, std::vector<std::string>{"InitSkin"});
  EXPECT_EQ(time().targetFrameRate(), 60);
  EXPECT_EQ(GameManager::spriteBurnColor, (Color{0x57 / 255.f, 0x57 / 255.f, 0x57 / 255.f, 1}));
  EXPECT_EQ(GameManager::spriteFewObjectBrockenColor, (Color{0x5E / 255.f, 0x5E / 255.f, 0x5E / 255.f, 1}));
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"InitSkin", "SetFirstTimePlayGame", "InitMenu", "SetMapPreview",
                                             "InitAudioClip", "block camera"}));
  EXPECT_TRUE(gm->node()->activeSelf());

  time().setTargetFrameRate(30);
  GameManager* again = manager<GameManager>("GameManager");
  EXPECT_EQ(GameManager::instance.get(), again);
  EXPECT_EQ(time().targetFrameRate(), 30);  // asked once per process
}

TEST_F(StartupFixture, PlaySceneFileBuildsTheManagersAndAReloadKeepsThePools) {
  registerSceneFiles(scene);
  scene.loadScene("ZenthoScene");
  ASSERT_TRUE(scene.applyPendingLoad());
  frame();
  ASSERT_TRUE(GameManager::instance);
  MapManager* map = MapManager::instance.get();
  PoolManager* pools = PoolManager::instance.get();
  ASSERT_TRUE(map);
  ASSERT_TRUE(pools);
  ASSERT_TRUE(GroundLayer::instance);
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
  EXPECT_EQ(calls.back(), "InitAudioClip");

  Node* effect = PoolManager::SpawnPool(Template::load("Test/Blocks/Crate"));
  effect->setParent(pools->effectHolder());
  effect->setActive(true);
  Ref<GameManager> oldGame = GameManager::instance;
  calls.clear();
  scene.loadScene("ZenthoScene");
  ASSERT_TRUE(scene.applyPendingLoad());
  frame();
  EXPECT_EQ(PoolManager::instance.get(), pools);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(effect->destroying());
  int poolManagers = 0;
  for (Node* r : scene.roots()) poolManagers += r->getComponent<PoolManager>() != nullptr;
  EXPECT_EQ(poolManagers, 1);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(oldGame);  // the old scene's manager is gone, a new one registered
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "InitMenu"), 1);
}
