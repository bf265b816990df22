// Object pools: default dust pools, last-in-first-out reuse, the return rules, the map
// reset pass, a second manager from a reloaded scene, catalogue lookups and the effect
// that returns itself when its particles are done.
#include <map>

#include "engine/random/Random.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;
using E = PrefabsBuildingEffectName;

namespace {

// Fixture for the pool tests. SetUp overwrites entries in a static path map that outlives a single
// test, which is why the map is held in a Restore member.
struct PoolFixture : GameFixture {
  Restore<std::map<E, std::string>> effectPaths{PoolManager::PrefabConfig::PrefabBuildingEffectPath};
  PoolManager* pools = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    auto& paths = PoolManager::PrefabConfig::PrefabBuildingEffectPath;
    // The paths have to be in place before the manager is created below, because the tests expect
    // its dust pools to be filled from them when SetUp ends.
    paths[E::DirtFromBuildingBreak1] = "Test/Blocks/Dust1";
    paths[E::DirtFromBuildingBreak2] = "Test/Blocks/Dust2";
    paths[E::DirtFromBuildingBreak3] = "Test/Blocks/Dust3";
    paths[E::FireBurnBuilding] = "Test/Blocks/FlameEffect";
    pools = manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
  }

  static PoolManager::Pool* poolOf(const std::string& path) { return PoolManager::FindPool(Template::load(path)); }
  // Gives -1 when the template has no pool, so that a missing pool is not mistaken for an empty
  // one, which gives 0.
  static int idle(const std::string& path) { return poolOf(path) ? poolOf(path)->IdleCount() : -1; }

  // A pooled instance, active under `parent`.
  Node* spawnActive(const Template* t, Node* parent) {
    // A spawned instance arrives inactive and without a parent, so both are set here. A null
    // parent leaves it outside the holders.
    Node* n = PoolManager::SpawnPool(t);
    n->setParent(parent);
    n->setActive(true);
    return n;
  }
};

const Template* crate() { return Template::load("Test/Blocks/Crate"); }

}  // namespace

TEST_F(PoolFixture, StartCreatesTheThreeDustPoolsUnderTheEffectHolder) {
  ASSERT_EQ(PoolManager::instance.get(), pools);
  EXPECT_EQ(idle("Test/Blocks/Dust1"), 20);
  EXPECT_EQ(idle("Test/Blocks/Dust2"), 20);
  EXPECT_EQ(idle("Test/Blocks/Dust3"), 10);
  // 20 + 20 + 10 instances, all waiting inactive under the one holder.
  ASSERT_EQ(pools->effectHolder()->childCount(), 50u);
  for (Node* n : pools->effectHolder()->children()) EXPECT_FALSE(n->activeSelf()) << n->name();
  EXPECT_TRUE(pools->node()->persistent());
}

TEST_F(PoolFixture, SpawnReusesTheLastReturnedInstanceFirst) {
  Node* a = PoolManager::SpawnPool(crate());
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_NE(a->getComponent<PoolManager::PoolMember>(), nullptr);
  Node* b = PoolManager::SpawnPool(crate());
  EXPECT_NE(a, b);
  a->setActive(true);
  b->setActive(true);
  // Unforced returns are accepted here only because both nodes were activated first. Returning a
  // before b makes b the next one out.
  PoolManager::Despawn(a, false);
  PoolManager::Despawn(b, false);
  EXPECT_EQ(poolOf("Test/Blocks/Crate")->IdleCount(), 2);
  EXPECT_EQ(PoolManager::SpawnPool(crate()), b);
  EXPECT_EQ(PoolManager::SpawnPool(crate()), a);
  Node* c = PoolManager::SpawnPool(crate());
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  // a and b were reused and c was added, so three are out and none is idle.
  EXPECT_EQ(poolOf("Test/Blocks/Crate")->InUseCount(), 3);

  // An idle instance destroyed meanwhile is skipped.
  PoolManager::Despawn(c, true);
  // c was never activated, so the return above had to be forced to list it as idle. The frame then
  // lets the destruction go through before the next spawn reaches that entry.
  c->destroy();
  frame();
  Node* d = PoolManager::SpawnPool(crate());
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(PoolManager::SpawnPool(nullptr), nullptr);
}

TEST_F(PoolFixture, DespawnRules) {
  // The first case spawns nothing from the pool yet reads its idle count, so the pool must exist
  // before the loop.
  PoolManager::Init(crate());
  struct Case {
    const char* what;
    // The first four flags are the setup: taken from the pool, already returned once, active just
    // before the call, and the force argument. The last two are the expected outcome.
    bool pooled, idle, active, force;
    bool destroyed, pushed;
  };
  for (const Case& c : std::vector<Case>{{"not pooled", false, false, true, false, true, false},
                                         {"active", true, false, true, false, false, true},
                                         {"inactive, not forced", true, false, false, false, false, false},
                                         {"inactive, forced", true, false, false, true, false, true},
                                         {"idle already, forced", true, true, false, true, false, false},
                                         {"idle already, switched on again", true, true, true, false, false, false}}) {
    SCOPED_TRACE(c.what);
    Node* holder = pools->skillObjHolder();
    Node* obj = c.pooled ? PoolManager::SpawnPool(crate()) : scene.createNode("piece");
    obj->setParent(holder);
    // Forced because obj is still inactive from the spawn; an unforced return would be ignored, as
    // in the third case.
    if (c.idle) PoolManager::Despawn(obj, true);
    obj->setActive(c.active);
    // Read after the setup return, so the difference below measures only the call under test. For
    // the idle cases it already includes obj.
    int before = poolOf("Test/Blocks/Crate")->IdleCount();
    logs.clear();
    PoolManager::Despawn(obj, c.force);
    EXPECT_EQ(obj->destroying(), c.destroyed);
    if (c.pooled) {
      EXPECT_FALSE(obj->activeSelf());
    }
    EXPECT_EQ(obj->parent(), holder);
    EXPECT_EQ(poolOf("Test/Blocks/Crate")->IdleCount() - before, c.pushed ? 1 : 0);
    EXPECT_EQ(logsWith("idle in its pool already"), c.idle ? 1 : 0);
  }
  // Listed once, an instance is handed out once.
  Node* a = PoolManager::SpawnPool(crate());
  Node* b = PoolManager::SpawnPool(crate());
  // Had the last case listed obj twice, these two spawns would hand out the same node.
  EXPECT_NE(a, b);
}

TEST_F(PoolFixture, RefreshReturnsHolderContentsAndDestroysBrokenPieces) {
  Node* e1 = spawnActive(crate(), pools->effectHolder());
  Node* e2 = spawnActive(crate(), pools->effectHolder());
  Node* s1 = spawnActive(crate(), pools->skillObjHolder());
  Node* piece = scene.createNode("BrickPart1", pools->breakPartHolder());
  // Active but outside the three holders, so the refresh must leave it alone.
  Node* elsewhere = spawnActive(crate(), nullptr);
  pools->RefreshPool();
  for (Node* n : {e1, e2, s1}) {
    EXPECT_FALSE(n->activeSelf());
    EXPECT_FALSE(n->destroying());
  }
  EXPECT_EQ(s1->parent(), pools->skillObjHolder());
  // The piece was not taken from a pool, so it is destroyed instead of returned. It is marked at
  // once but leaves the holder only after the frame.
  EXPECT_TRUE(piece->destroying());
  EXPECT_TRUE(elsewhere->activeSelf());
  frame();
  EXPECT_EQ(pools->breakPartHolder()->childCount(), 0u);
  EXPECT_EQ(idle("Test/Blocks/Dust1"), 20);  // idle dust left as it was
  // Holders in order effect, broken parts, skill actors: s1 went back last.
  EXPECT_EQ(PoolManager::SpawnPool(crate()), s1);
  // Within the effect holder e1 went back before e2, so e2 comes out first.
  EXPECT_EQ(PoolManager::SpawnPool(crate()), e2);
  EXPECT_EQ(PoolManager::SpawnPool(crate()), e1);
}

TEST_F(PoolFixture, ManagerOfAReloadedSceneRefreshesTheFirstAndRemovesItself) {
  Node* e = spawnActive(crate(), pools->effectHolder());
  auto* second = manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
  EXPECT_EQ(PoolManager::instance.get(), pools);
  EXPECT_FALSE(e->activeSelf());
  EXPECT_TRUE(second->node()->destroying());
  // Completes the second manager's removal, which must not clear the instance held by the first.
  frame();
  EXPECT_EQ(PoolManager::instance.get(), pools);
  EXPECT_EQ(idle("Test/Blocks/Dust1"), 20);  // no second set of default pools
  // The 50 dust instances plus e, which keeps its parent when returned.
  EXPECT_EQ(pools->effectHolder()->childCount(), 51u);
}

TEST_F(PoolFixture, CatalogueLookupsAndRandomExplosion) {
  EXPECT_EQ(pools->GetBuildingEffectPrefabs(E::FireBurnBuilding), Template::load("Test/Blocks/FlameEffect"));
  logs.clear();
  EXPECT_EQ(pools->GetExplodeEffect(PrefabsExplodeEffectName::randomExplode), nullptr);
  EXPECT_EQ(logsWith("randomExplode"), 1);

  // Owns the templates while the catalogue holds raw pointers to them. Growing the vector moves
  // the unique_ptrs but not the templates, so those pointers stay valid.
  std::vector<std::unique_ptr<Template>> effects;
  std::map<const Template*, int> draws;
  for (int v = 1; v <= 9; ++v) {
    effects.push_back(Template::parse(R"({"name": "fx)" + std::to_string(v) + "\"}", "fx"));
    pools->dictPrefabsExplodeEffect[static_cast<PrefabsExplodeEffectName>(v)]._prefab = effects.back().get();
    // Starting each template at zero means one that is never drawn still fails the lower bound
    // below.
    draws[effects.back().get()] = 0;
  }
  // A fixed seed keeps the counts the same from run to run.
  engine::random().seed(7);
  for (int i = 0; i < 900; ++i) {
    const Template* t = pools->GetRandomExplodeEffect();
    ASSERT_TRUE(draws.count(t)) << "drew something else";
    ++draws[t];
  }
  for (auto& [t, n] : draws) {
    // 900 draws over 9 effects average 100 each, with a standard deviation of about 9.4, so the
    // bounds sit roughly four deviations away.
    EXPECT_GT(n, 60);
    EXPECT_LT(n, 140);
  }
}

TEST_F(PoolFixture, ParticleEffectReturnsItselfOnceItsParticlesAreDead) {
  // Dust1's particles live 0.3 s: it goes back at the first check, 1 s after activation.
  // Dust2's live 1.5 s: it goes back within 0.1 s (plus a frame) of the last one dying.
  for (const char* path : {"Test/Blocks/Dust1", "Test/Blocks/Dust2"}) {
    SCOPED_TRACE(path);
    int idleBefore = idle(path);
    Node* fx = spawnActive(Template::load(path), pools->effectHolder());
    auto* ps = fx->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const float dt = 0.02f;
    float start = time().now(), diedAt = -1, returnedAt = -1;
    // At most 200 frames of 0.02 s, or 4 s. If the effect never returns, returnedAt stays -1 and
    // the assertion after the loop fails.
    for (int i = 0; i < 200 && returnedAt < 0; ++i) {
      frame(dt);
      if (diedAt < 0 && !ps->isAlive()) diedAt = time().now();
      if (!fx->activeSelf()) returnedAt = time().now();
    }
    ASSERT_GT(returnedAt, 0);
    EXPECT_GE(returnedAt - start, 1.0f - 1e-4f);
    // The limit counts from the later of the particles' death and the first check. For Dust1, dead
    // at 0.3 s, that is 1 s, so it must be back by about 1.12 s; for Dust2, dead at 1.5 s, by
    // about 1.62 s.
    EXPECT_LE(returnedAt - std::max(diedAt, start + 1.0f), 0.1f + dt + 1e-4f);
    EXPECT_EQ(idle(path), idleBefore);  // popped one, pushed it back
  }
}
