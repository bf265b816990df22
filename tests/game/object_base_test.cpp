// World objects: damage and death, pushes, and the default fire behaviour (burning,
// blackening, flames from the pool, passing fire to neighbours).
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/ui/MenuPanelManager.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

// Counts the calls to Dead and still runs the base version, so a test can tell one death from
// several while the object goes through its real death.
struct CountingObject : ObjectBase {
  int deaths = 0;
  void Dead() override {
    ++deaths;
    ObjectBase::Dead();
  }
};

struct ObjectFixture : GameFixture {
  // SetUp writes the flame's template path into this static map, so the map is held in a Restore
  // to keep the entry from leaking into other tests.
  Restore<std::map<PrefabsBuildingEffectName, std::string>> effectPaths{
      PoolManager::PrefabConfig::PrefabBuildingEffectPath};
  Restore<int32_t> spearFireLayer{ObjectBase::spearFireLayer, -1};  // from the layer table at the next creation
  PoolManager* pools = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    PoolManager::PrefabConfig::PrefabBuildingEffectPath[PrefabsBuildingEffectName::FireBurnBuilding] =
        "Test/Blocks/FlameEffect";
    pools = manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
    manager<GameManager>("GameManager");  // the burn tint
  }

  // A wall block from the test template (body, collider, "mainSprite", "burnEffectPos").
  ObjectBase* wall(const std::string& name, Vec2 at, NodeID id = NodeID::BrickWall) {
    // Created inactive so that the name and ID are in place before the object is enabled. The ID
    // decides canSpearFire, as the stone and cable cases below show.
    Node* n = instantiate(Template::load("Test/Blocks/Wall"), at, 0, nullptr, Activation::Inactive);
    n->setName(name);
    auto* o = n->getComponent<ObjectBase>();
    o->ID = id;
    n->setActive(true);
    return o;
  }
  static void expectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4);
    EXPECT_NEAR(a.g, b.g, 1e-4);
    EXPECT_NEAR(a.b, b.b, 1e-4);
    EXPECT_NEAR(a.a, b.a, 1e-4);
  }
  // The pool pointer is used without a check, so call this once the flame's pool exists, as it
  // does after a burn has shown a flame.
  int flameIdle() { return PoolManager::FindPool(Template::load("Test/Blocks/FlameEffect"))->IdleCount(); }
};

}  // namespace

// Health goes 50, 30, 0. Reaching exactly zero counts as death, and further damage, fire included,
// neither takes health below zero nor calls Dead again.
TEST_F(ObjectFixture, DamageDownToZeroDiesOnceAndReEnablingKeepsHealth) {
  Node* n = scene.createNode("thing");
  n->setActive(false);
  auto* o = n->addComponent<CountingObject>();
  o->maxHealth = 50;
  n->setActive(true);
  EXPECT_EQ(o->health(), 50);
  o->Damage(20);
  EXPECT_EQ(o->health(), 30);
  EXPECT_FALSE(o->IsDead());
  o->Damage(30);  // exactly the rest
  EXPECT_EQ(o->health(), 0);
  EXPECT_TRUE(o->IsDead());
  o->Damage(10);
  o->IDamageByFire(10);
  EXPECT_EQ(o->health(), 0);
  EXPECT_EQ(o->deaths, 1);
  // Switching off and on clears the dead flag but not the loss of health, so the object is alive
  // at zero. The later hit of 5 finds no health to take and must not bring a second death.
  n->setActive(false);
  n->setActive(true);
  EXPECT_FALSE(o->IsDead());
  EXPECT_EQ(o->health(), 0);
  o->Damage(5);
  EXPECT_EQ(o->deaths, 1);  // nothing left to lose
}

TEST_F(ObjectFixture, CreationFindsPartsAndCatalogueFlag) {
  ObjectBase* brick = wall("brick", {0, 0});
  EXPECT_TRUE(brick->burnable());
  EXPECT_TRUE(brick->mainSprite);
  EXPECT_TRUE(brick->rb2);
  EXPECT_TRUE(brick->cl2);
  EXPECT_TRUE(brick->canSpearFire);
  // The fixture set this layer to -1, so a match here shows that creating the wall filled it in.
  EXPECT_EQ(ObjectBase::spearFireLayer, TagAndLayerHolder::GetObjectBaseSpearFireLayers());
  EXPECT_FALSE(wall("stone", {10, 0}, NodeID::StoneWall)->canSpearFire);
  EXPECT_FALSE(wall("cable", {20, 0}, NodeID::RedCable)->canSpearFire);  // no catalogue entry

  brick->ISetVelocity({3, 4});
  brick->ISetAngularForce(90);
  EXPECT_EQ(brick->rb2->velocity(), (Vec2{3, 4}));
  EXPECT_NEAR(brick->rb2->angularVelocity(), 90, 1e-3);
}

TEST_F(ObjectFixture, BurningBlackensShowsPooledFlamesAndReturnsThemWhenDisabled) {
  ObjectBase* o = wall("brick", {0, 0});
  o->IStartBurn();
  EXPECT_TRUE(o->isBurning);
  ASSERT_TRUE(o->burnEffect);
  Node* flame = o->burnEffect->node();
  EXPECT_EQ(flame->parent(), o->burnEffectPos.get());
  EXPECT_TRUE(flame->activeInHierarchy());
  EXPECT_TRUE(o->burnEffect->isPlaying());
  EXPECT_EQ(o->burnEffect->shapeSprite.get(), o->mainSprite.get());

  o->IStartBurn();  // already burning: nothing more
  EXPECT_EQ(o->burnEffect->node(), flame);

  // If the burn colour were white, the colour check after the loop could pass on a sprite that was
  // never tinted.
  ASSERT_NE(GameManager::spriteBurnColor, Color::white());
  // 80 frames of 0.1 s make 8 s, half a second more than the tween needs.
  for (int i = 0; i < 80; ++i) frame(0.1f);  // the 7.5 s blackening tween
  expectColor(o->mainSprite->color, GameManager::spriteBurnColor);

  // Read while the flame is still out, so that its return must raise the idle count by exactly
  // one.
  int idleBefore = flameIdle();
  o->node()->setActive(false);
  EXPECT_FALSE(o->isBurning);
  EXPECT_FALSE(o->burnEffect);
  EXPECT_EQ(flame->parent(), pools->effectHolder());
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_EQ(flameIdle(), idleBefore + 1);
}

TEST_F(ObjectFixture, FireSettingOffStillBurnsWithoutFlamesAndInactiveObjectsDoNotBurn) {
  // The setting governs the flames alone: the object still counts as burning and its sprite still
  // reaches the burn colour.
  Restore<bool> fireOff(MenuPanelManager::fireIsOn, false);
  ObjectBase* o = wall("brick", {0, 0});
  o->IStartBurn();
  EXPECT_TRUE(o->isBurning);
  EXPECT_FALSE(o->burnEffect);
  for (int i = 0; i < 80; ++i) frame(0.1f);
  expectColor(o->mainSprite->color, GameManager::spriteBurnColor);

  ObjectBase* off = wall("off", {10, 0});
  off->node()->setActive(false);
  off->IStartBurn();
  EXPECT_FALSE(off->isBurning);
}

TEST_F(ObjectFixture, FireGoesToOneUnburntNeighbourPerPassAndTwoInAll) {
  ObjectBase* source = wall("source", {0, 0});
  ObjectBase* left = wall("left", {-1, 0});
  ObjectBase* right = wall("right", {1, 0});
  wall("far", {10, 0});
  source->IStartBurn();
  EXPECT_EQ(source->ITryFireSpear(), 1);
  // Adding the two flags checks that exactly one neighbour caught fire without fixing which one,
  // as the order in which they are found is not part of the rule.
  EXPECT_EQ(left->isBurning + right->isBurning, 1);
  // The return value is the number of passes left: 1 after the first neighbour, 0 after the
  // second. Both passes are accounted for by the walls one unit away, so none reached the wall at
  // 10.
  EXPECT_EQ(source->ITryFireSpear(), 0);
  EXPECT_TRUE(left->isBurning && right->isBurning);
  EXPECT_TRUE(source->isSpeared);
  EXPECT_FALSE(source->ICheckFireSpearable());
  // Placed within reach only after both passes are used, so it stays unburnt because the source is
  // spent and not for want of distance.
  ObjectBase* late = wall("late", {0, 1});
  EXPECT_EQ(source->ITryFireSpear(), 0);  // spent
  EXPECT_FALSE(late->isBurning);

  // No qualifying neighbour: the passes are kept.
  EXPECT_EQ(wall("alone", {30, 0})->ITryFireSpear(), 2);
  // A kind that does not pass fire never does.
  ObjectBase* stone = wall("stone", {0, 40}, NodeID::StoneWall);
  wall("next", {1, 40});
  stone->IStartBurn();
  EXPECT_EQ(stone->ITryFireSpear(), 0);
}
