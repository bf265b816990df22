// The authored content of the explosives: every effect template is finite and goes back
// to its pool by itself (the looping fire is returned by its owner), every sprite it
// names exists, and the bomb templates carry the nodes their classes look up.
#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ParticleDesSpawn.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/GBU_57Bomb.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

// The helpers read a template's prototype without spawning it, searching its whole tree, so
// content checks see the authored data. Tests that need behaviour go further: the one-shot test
// plays each effect from its pool on simulated time, and the bomb test instantiates copies and
// inspects the references they hold. A failed sprite or loop check lets the remaining templates
// run.
struct TemplatesTest : ExplosivesFixture {
  static std::vector<ParticleSystem*> systems(const Template* t) {
    return t->prototype()->getComponentsInChildren<ParticleSystem>(true);
  }
  // Every sprite path named by a sprite renderer or particle system of `t`.
  static std::vector<std::string> sprites(const Template* t) {
    // Empty paths are left out, so a renderer without a sprite is not reported as a missing file.
    // A sprite shared by several nodes appears once per node.
    std::vector<std::string> out;
    for (auto* p : systems(t))
      if (!p->spritePath().empty()) out.push_back(p->spritePath());
    for (auto* r : t->prototype()->getComponentsInChildren<SpriteRenderer>(true))
      if (!r->spritePath().empty()) out.push_back(r->spritePath());
    return out;
  }
};

const char* const kOneShotEffects[] = {
    "Effects/RandomExplode1",          "Effects/RandomExplode2",          "Effects/RandomExplode3",
    "Effects/RandomExplode4",          "Effects/RandomExplode5",          "Effects/RandomExplode6",
    "Effects/RandomExplode7",          "Effects/RandomExplode8",          "Effects/RandomExplode9",
    "Effects/AtomBombEffect",          "Effects/ClusterBombEffect",       "Effects/DirtFromBuildingBreak1",
    "Effects/DirtFromBuildingBreak2",  "Effects/DirtFromBuildingBreak3",  "Effects/DirtThroughBuilding",
    "Effects/DirtByBulletHitBuilding",
};

}  // namespace

TEST_F(TemplatesTest, OneShotEffectsAreFiniteAndReturnToTheirPoolOnceTheirParticlesDied) {
  for (const char* path : kOneShotEffects) {
    SCOPED_TRACE(path);
    const Template* t = Template::load(path);
    // ASSERT leaves the whole test, so a template that fails to load also stops the check of the
    // paths after it.
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->prototype()->getComponent<ParticleSystem>(), nullptr);
    EXPECT_NE(t->prototype()->getComponent<ParticleDesSpawn>(), nullptr);
    for (auto* p : systems(t)) EXPECT_FALSE(p->looping) << p->node()->name();
    for (auto& s : sprites(t)) EXPECT_TRUE(Resources::exists(s, ".svg")) << s;

    Node* fx = PoolManager::SpawnPool(t);
    fx->setActive(true);
    PoolManager::Pool* pool = PoolManager::FindPool(t);
    // Counted while the effect is out of the pool, so idle + 1 later means one instance came back,
    // whatever the pool held before.
    const int idle = pool->IdleCount();
    run(0.3f);
    EXPECT_TRUE(fx->getComponent<ParticleSystem>()->isAlive(true));  // something to see
    // At 0.02 s a frame, 0.3 s is 15 frames and 0.64 s is 32, which puts the next check at about
    // 0.94 s.
    run(0.64f);
    EXPECT_TRUE(fx->activeSelf());  // never before 1 s
    // The clock starts about 0.94 s into the effect, so the 5.5 s bound allows a life of about 6.4
    // s. The 8 s cap turns an effect that never ends into a failure instead of a hang.
    float t0 = time().now();
    while (fx->activeSelf() && time().now() - t0 < 8) frame();
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    EXPECT_LE(time().now() - t0, 5.5f);  // the atom bomb's cloud is the longest
  }
}

TEST_F(TemplatesTest, TheBurningEffectLoopsAndIsLeftToItsOwner) {
  const Template* t = Template::load("Effects/FireBurnBuilding");
  ASSERT_NE(t, nullptr);
  auto* root = t->prototype()->getComponent<ParticleSystem>();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->looping);
  EXPECT_EQ(t->prototype()->getComponent<ParticleDesSpawn>(), nullptr);
  for (auto& s : sprites(t)) EXPECT_TRUE(Resources::exists(s, ".svg")) << s;
}

TEST_F(TemplatesTest, BombTemplatesCarryTheNodesTheirClassesLookUp) {
  for (const char* path : {"Object/AtomBomb", "Object/GBU_57Bomb", "Object/ClusterBomb", "Object/ClusterMiniBombs"}) {
    SCOPED_TRACE(path);
    const Template* t = Template::load(path);
    ASSERT_NE(t, nullptr);
    Node* n = instantiate(t);
    auto* bomb = n->getComponent<BombBase>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(n->tag(), TagAndLayerHolder::bombTag);
    EXPECT_EQ(n->layer(), Layers::nameToLayer("bomb"));
    EXPECT_TRUE(bomb->explodePhysicsPos);
    EXPECT_TRUE(bomb->mainSprite);
    EXPECT_TRUE(bomb->rb2);
    EXPECT_EQ(bomb->canApplyForceLayer, TagAndLayerHolder::GetBombCanApplyForceLayers());
    for (auto& s : sprites(t)) EXPECT_TRUE(Resources::exists(s, ".svg")) << s;
  }
  auto* gbu = instantiate(Template::load("Object/GBU_57Bomb"))->getComponent<GBU_57Bomb>();
  ASSERT_TRUE(gbu->throughPos);
  EXPECT_LT(gbu->throughPos->localPosition().y, -2.5f);  // at the nose, which points down
  // The streamed logs.front() is evaluated only when the check fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(logs.empty()) << logs.front();
}
