// The standard explosion of every bomb: who is damaged and pushed (query order, count,
// zero push at the centre), which layers it sees, the effect and its depth stacking, and
// the effects switch.
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/AtomBomb.h"
#include "game/skills/explosives/ClusterBomb.h"
#include "game/skills/explosives/GBU_57Bomb.h"
#include "game/skills/explosives/MiniClusterBombs.h"
#include "tests/game/audio_test_support.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

struct ExplosionTest : ExplosivesFixture {
  // A bomb without a body: only its explosion is used.
  BombBase* bomb() {
    Node* n = scene.createNode("bomb");
    return n->addComponent<AtomBomb>();
  }
};

}  // namespace

TEST_F(ExplosionTest, DamagesTheFirstCollidersInQueryOrderAndPushesEveryObjectAway) {
  const Vec2 centre{10, 5};
  // Created far to near, so creation order (the query order) is not distance order.
  Node* plain = scene.createNode("noObjectBase");  // a collider without ObjectBase is skipped
  plain->setLocalPosition(centre + Vec2{0.5f, 0});
  plain->addComponent<BoxCollider>();
  // The farthest of the objects in range, but created first among those that can take damage, so
  // it uses up two of the four hits.
  Node* twoColliders = object("twoColliders", centre + Vec2{4, 0});
  twoColliders->addComponent<BoxCollider>()->setOffset({0, 0.6f});  // handled once per collider
  Node* b = object("b", centre + Vec2{0, -3.5f});
  Node* c = object("c", centre + Vec2{-3, 0});
  Node* d = object("d", centre + Vec2{2, 2});
  Node* e = object("e", centre + Vec2{-1, 1});
  Node* atCentre = object("atCentre", centre);
  // A speed of its own makes the later check meaningful: the explosion must replace it with zero,
  // not merely add nothing to it.
  atCentre->getComponent<Body>()->setVelocity({3, 4});
  Node* outside = object("outside", centre + Vec2{7, 0});
  // Only 1 unit from the centre, so nothing but its layer can keep it out of the explosion.
  Node* otherLayer = object("shard", centre + Vec2{1, 0}, "shards1");

  // Radius 5, push 25, and at most 4 colliders damaged. Both ends of the damage range are 10, so
  // each hit costs exactly 10 and the health values can be compared exactly.
  bomb()->IExplodePhysics(centre, 5, 25, 4, {10, 10});

  // Count 4: twoColliders twice, then b and c; nearer objects found later take nothing.
  EXPECT_FLOAT_EQ(base(twoColliders)->health(), 980);
  EXPECT_FLOAT_EQ(base(b)->health(), 990);
  EXPECT_FLOAT_EQ(base(c)->health(), 990);
  for (Node* n : {d, e, atCentre, outside, otherLayer}) EXPECT_FLOAT_EQ(base(n)->health(), 1000) << n->name();

  // The same speed at every distance, straight away from the centre; none at it.
  for (Node* n : {twoColliders, b, c, d, e}) {
    // For d, at (2, 2) from the centre, this is about (17.7, 17.7). twoColliders is handled twice
    // and still expects 25, not 50, because the push sets the velocity and does not add to it.
    Vec2 expected = (n->position2() - centre).normalized() * 25;
    EXPECT_NEAR(velocity(n).x, expected.x, 1e-3) << n->name();
    EXPECT_NEAR(velocity(n).y, expected.y, 1e-3) << n->name();
  }
  EXPECT_EQ(velocity(atCentre), Vec2());
  EXPECT_EQ(velocity(outside), Vec2());
  EXPECT_EQ(velocity(otherLayer), Vec2());
}

TEST_F(ExplosionTest, AnObjectAtTheCentreIsDamagedButNotPushed) {
  Node* n = object("atCentre", {0, 0});
  // The bomblets' real damage is a range, so the checks below accept a loss of 30 to 52 instead of
  // one value.
  bomb()->IExplodePhysics({0, 0}, 1, 25, 3, MiniClusterBombs::dameToBlock);
  EXPECT_GE(base(n)->health(), 1000 - 52);
  EXPECT_LE(base(n)->health(), 1000 - 30);
  EXPECT_EQ(velocity(n), Vec2());
}

TEST_F(ExplosionTest, TheLayerMaskOfTheTemplateIsKeptElseTheBombForceLayersAreUsed) {
  // The mask goes into the template's JSON as a plain integer, and must come out of the
  // instantiated component unchanged.
  const int32_t own = Layers::mask({"building1"});
  auto custom = Template::parse(
      R"({"name": "c", "components": [{"type": "AtomBomb", "canApplyForceLayer": )" + std::to_string(own) + "}]}",
      "custom.json");
  // This template names no mask, so the bomb has to fill in the bomb force layers itself when it
  // is instantiated.
  auto everything = Template::parse(R"({"name": "e", "components": [{"type": "AtomBomb"}]})", "everything.json");
  ASSERT_TRUE(custom && everything);
  EXPECT_EQ(instantiate(custom.get())->getComponent<AtomBomb>()->canApplyForceLayer, own);
  EXPECT_EQ(instantiate(everything.get())->getComponent<AtomBomb>()->canApplyForceLayer,
            TagAndLayerHolder::GetBombCanApplyForceLayers());

  // The custom mask decides what the explosion sees.
  Node* wall = object("wall", {1, 0}, "building1");
  // As far from the centre as the wall, and the count of 5 leaves room for both, so only the mask
  // can spare the car.
  Node* car = object("car", {-1, 0}, "vehicle");
  instantiate(custom.get())->getComponent<AtomBomb>()->IExplodePhysics({0, 0}, 3, 10, 5, {1, 1});
  EXPECT_FLOAT_EQ(base(wall)->health(), 999);
  EXPECT_FLOAT_EQ(base(car)->health(), 1000);
}

TEST_F(ExplosionTest, EffectsSitNearerTheCameraEachTimeAndStartAgainBeforePassingIt) {
  PoolManager* pm = pools();
  Node* cam = scene.createNode("Main Camera");
  // The camera is close on purpose: with effects 0.1 apart, the fourth would be at -0.4, already
  // past it.
  cam->setLocalPosition(Vec3(0, 0, -0.3f));
  cam->addComponent<Camera>();

  std::vector<float> depths;
  for (int i = 0; i < 5; ++i) {
    bomb()->IExplodeEffect({float(i), 2}, PrefabsExplodeEffectName::ClusterBombEffect, Vec3(1.5f, 1.5f, 1.5f));
    std::vector<Node*> fx = activeNamed(pm->effectHolder(), "ClusterBombEffect");
    // No frame runs inside this loop, so the earlier effects are all still active and the new one
    // is the last in the list.
    ASSERT_EQ(fx.size(), size_t(i + 1));
    Node* last = fx.back();
    EXPECT_EQ(last->position2(), Vec2(float(i), 2));
    EXPECT_EQ(last->localScale(), Vec3(1.5f, 1.5f, 1.5f));
    depths.push_back(last->position().z);
  }
  // The depth goes down to the camera's own -0.3, starts again at 0 in place of -0.4, and then
  // steps down as before.
  const float expected[] = {-0.1f, -0.2f, -0.3f, 0.0f, -0.1f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(depths[i], expected[i], 1e-5) << i;
}

// Needs no engine, since the scale is worked out by static functions. The result is the larger of
// the class scale and the scale at which the effect's diameter covers twice the blast radius.
TEST(ExplosionEffectSize, EachBombsEffectSpansItsBlastAndNeverShrinksBelowItsClassScale) {
  using E = PrefabsExplodeEffectName;
  const struct {
    const char* bomb;
    E effect;
    // `shown` is the expected scale. For the GBU-57 the blast is 14 across and the effect 4, so 14
    // / 4 = 3.5 wins over the class scale of 2. An effect of unknown size keeps its class scale,
    // 1.5, even with a radius of 10.
    float classScale, radius, shown;
  } cases[] = {
      {"GBU-57", E::randomExplode, 2, GBU_57Bomb::damageRadius, 3.5f},
      {"bomblet", E::randomExplode, 1, MiniClusterBombs::damageRadius, 1},
      {"cluster bomb", E::ClusterBombEffect, 1, ClusterBomb::damageRadius, 1},
      {"atom bomb", E::AtomBombEffect, 1, AtomBomb::damageRadius, 1},
      {"effect of unknown size", E::TankHitEffect, 1.5f, 10, 1.5f},
  };
  for (const auto& c : cases) {
    const Vec3 s = BombBase::EffectScaleForBlast(c.effect, Vec3(c.classScale, c.classScale, c.classScale), c.radius);
    EXPECT_EQ(s, Vec3(c.shown, c.shown, c.shown)) << c.bomb;
    const float diameter = BombBase::EffectDiameter(c.effect);
    // An effect without a known size has no diameter above 0, so there is nothing to compare with
    // the blast.
    if (diameter > 0) EXPECT_GE(s.x * diameter, 2 * c.radius) << c.bomb;
  }
}

TEST_F(ExplosionTest, TheRandomExplosionIsOneOfTheNine) {
  PoolManager* pm = pools();
  // Twelve draws from nine variants must repeat at least one, so this also checks that the same
  // effect can be shown again while an earlier copy is still active.
  for (int i = 0; i < 12; ++i) bomb()->IExplodeEffect({0, 0}, PrefabsExplodeEffectName::randomExplode, Vec3(1, 1, 1));
  int shown = 0;
  for (Node* c : pm->effectHolder()->children()) {
    if (!c->activeSelf()) continue;
    ++shown;
    EXPECT_EQ(c->name().rfind("RandomExplode", 0), 0u) << c->name();
  }
  EXPECT_EQ(shown, 12);
}

namespace {

// With a sound catalogue on the silent back end.
struct ExplosionSoundTest : ExplosionTest {
  AudioDevice device{audio_test::silentStandIns()};
  // The game settings point at this store while the test runs, so it must not go away before they
  // are detached in TearDown.
  SettingsStore store;
  AudioManager* audio = nullptr;

  void SetUp() override {
    ExplosionTest::SetUp();
    // The store is attached before the volumes are cleared and the AudioManager is created, so
    // that the sound code works on this fresh store.
    setGameSettings(&store);
    AudioSettings::ClearVolumeValues();
    SaveManager::SetFirstTimePlayGame();
    audio = scene.createNode("AudioManager")->addComponent<AudioManager>();
    audio->InitAudioClip();
  }
  void TearDown() override {
    // The base teardown goes first, while the settings still point at the store that the scene's
    // objects may use. Only then is the pointer cleared.
    ExplosionTest::TearDown();
    setGameSettings(nullptr);
    AudioSettings::ClearVolumeValues();
  }
  // Gives the clips in the order they were started, so a comparison with a list checks both the
  // order and that no other sound was played.
  std::vector<audioEnum> started() {
    std::vector<audioEnum> out;
    for (auto& r : audio->TakeStartedClips()) out.push_back(r.clip);
    return out;
  }
};

}  // namespace

TEST_F(ExplosionSoundTest, WithEffectsOffAnExplosionStillDamagesPushesAndSounds) {
  PoolManager* pm = pools();
  MenuPanelManager::effectIsOn = false;
  Node* wall = object("wall", {4, 1});
  floor(0);  // sets the bomb off
  Node* bombNode = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::AtomBomb));
  ASSERT_NE(bombNode, nullptr);
  bombNode->setPosition(Vec3(0, 3, 0));
  bombNode->setActive(true);
  auto* atom = bombNode->getComponent<AtomBomb>();

  // Waits for the bomb to reach the floor, for at most 100 frames, and stops in the frame it
  // explodes, so the wall's speed is read fresh.
  for (int i = 0; i < 100 && !atom->isExplode; ++i) frame();
  ASSERT_TRUE(atom->isExplode);
  EXPECT_FALSE(bombNode->activeSelf());  // back in its pool at once
  EXPECT_LT(base(wall)->health(), 1000);
  // The wall is to the right of the impact and only a little above it, so most of the push goes
  // into x.
  EXPECT_GT(velocity(wall).x, 50);
  // The switch removes the picture alone; the damage, the push and both sounds around this check
  // must still be there.
  EXPECT_TRUE(activeNamed(pm->effectHolder(), "AtomBombEffect").empty());
  EXPECT_EQ(started(), (std::vector<audioEnum>{audioEnum::AtomBombExplode, audioEnum::AtomBombDetruction}));
}
