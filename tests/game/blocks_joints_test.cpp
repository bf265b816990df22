// Joint bookkeeping of blocks: partners declared on creation, joints cut on demand,
// dust at both ends when the physics engine breaks a joint; the editor's pick and
// drag; vine overlays.
#include "blocks_test_support.h"

using namespace blocks_test;

TEST_F(BlockFixture, PartnersAreDeclaredOnCreationAndCutOnDemandSkippingDestroyedOnes) {
  auto* base = block("base", {0, 0}, NodeID::BrickWall, 0, nullptr, false, BodyType::Static);
  auto* left = block("left", {-0.6f, 1}, NodeID::BrickWall, 0, base->node());
  auto* right = block("right", {0.6f, 1}, NodeID::BrickWall, 0, base->node());
  auto* top = block("top", {0, 2}, NodeID::BrickWall, 0, left->node());
  ASSERT_TRUE(base->allBlockAttachToThis);
  ASSERT_EQ(base->allBlockAttachToThis->size(), 2u);
  EXPECT_EQ((*base->allBlockAttachToThis)[0].get(), left);
  EXPECT_FALSE(top->allBlockAttachToThis);

  top->BreakFixedJointAttachToThis();  // nobody holds on to the top: nothing happens
  EXPECT_TRUE(left->fj2->enabled());

  left->node()->destroy();
  scene.runDestroys();
  base->BreakFixedJointAttachToThis();
  EXPECT_TRUE(right->isJointBreak);
  EXPECT_FALSE(right->fj2->enabled());
  EXPECT_FALSE(right->fj2->isJoined());
  EXPECT_NE(right->fj2.get(), nullptr);  // the joint stays on the block, inactive
  EXPECT_TRUE(right->dustAt.empty());    // a cut is silent
  EXPECT_EQ(base->allBlockAttachToThis->size(), 2u);  // the list is kept
  EXPECT_TRUE(top->fj2->enabled());
}

TEST_F(BlockFixture, AJointBrokenByPhysicsThrowsDustAtBothEndsForDustyKinds) {
  struct Case {
    NodeID id;
    bool dust;
  } cases[] = {{NodeID::BrickWall, true}, {NodeID::ConcretePillar, false}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.id));
    float x = 10.0f * i++;
    auto* holder = block("holder", {x, 0}, NodeID::StoneWall, 0, nullptr, false, BodyType::Static);
    auto* hanging = block("hanging", {x, -1.01f}, c.id, 0, holder->node());
    hanging->recordDustOnly = true;
    hanging->fj2->setBreakForce(1);  // its own weight tears it off
    tick();
    EXPECT_TRUE(hanging->isJointBreak);
    if (!c.dust) {
      EXPECT_TRUE(hanging->dustAt.empty());
      continue;
    }
    ASSERT_EQ(hanging->dustAt.size(), 2u);
    EXPECT_NEAR(hanging->dustAt[0].y, hanging->node()->position2().y, 1e-3);
    // The connected anchor: where the joint's anchor (the hanging block's bottom edge)
    // was in the holder's space when the joint was made.
    EXPECT_NEAR(hanging->dustAt[1].x, x, 1e-3);
    EXPECT_NEAR(hanging->dustAt[1].y, -1.51f, 1e-3);
  }
}

TEST_F(BlockFixture, PickingInTheEditorCutsJointsTintsDragsAndReleasingRestoresTheColour) {
  auto* base = block("base", {0, 0}, NodeID::BrickWall, 0, nullptr, true);
  auto* above = block("above", {0, 1.01f}, NodeID::BrickWall, 0, base->node());
  base->mainSprite->color = Color{0.5f, 0.6f, 0.7f, 1};
  base->IOnSelecting();
  EXPECT_EQ(base->mainSprite->color, IClickableToMoveBlock::kSelectingColor);
  EXPECT_FALSE(base->fj2->enabled());
  EXPECT_FALSE(above->fj2->enabled());
  EXPECT_TRUE(base->isJointBreak && above->isJointBreak);
  base->IOnDraging({2, -1});
  EXPECT_EQ(base->node()->position2(), (Vec2{2, -1}));
  base->IOnEndSelecting();
  EXPECT_EQ(base->mainSprite->color, (Color{0.5f, 0.6f, 0.7f, 1}));
}

TEST_F(BlockFixture, VinesGrowOnceOnKindsWithASizeAndGoBackToThePoolWhenTheBlockIsOff) {
  auto* wall = block("wall", {0, 0}, NodeID::BrickWall);
  auto* tv = block("tv", {5, 0}, NodeID::TV);  // no vines size
  frame();  // start: the vine and leaf templates
  ASSERT_NE(BlockBase::vinesPrefabs, nullptr);

  wall->ICreateVines();
  Node* vines = wall->IGetVinesTransform();
  ASSERT_NE(vines, nullptr);
  EXPECT_TRUE(wall->IIsHolderVines());
  EXPECT_EQ(vines->parent(), wall->vinesHolderPos.get());
  EXPECT_TRUE(vines->activeInHierarchy());
  EXPECT_EQ(vines->getComponent<SpriteRenderer>()->drawSize,
            DataBlock::vinesSizeInBlock.at(NodeID::BrickWall).size);
  int leaves = 0;
  for (Node* c : pools->effectHolder()->children()) leaves += c->name() == "Leaves" && c->activeSelf();
  EXPECT_EQ(leaves, 1);
  wall->ICreateVines();
  EXPECT_EQ(wall->IGetVinesTransform(), vines);

  tv->ICreateVines();
  EXPECT_TRUE(tv->IIsHolderVines());
  EXPECT_EQ(tv->IGetVinesTransform(), nullptr);

  // Leaf bursts: at most one per 0.1 s over all blocks.
  tv->IVinesEffect({});
  leaves = 0;
  for (Node* c : pools->effectHolder()->children()) leaves += c->name() == "Leaves" && c->activeSelf();
  EXPECT_EQ(leaves, 1);

  wall->node()->setActive(false);
  EXPECT_EQ(wall->IGetVinesTransform(), nullptr);
  EXPECT_FALSE(vines->activeSelf());
  EXPECT_EQ(vines->parent(), pools->effectHolder());
  wall->node()->setActive(true);
  EXPECT_FALSE(wall->IIsHolderVines());  // may grow vines again
}
