// The laser sword through its drag gesture in the frame loop: fast swipes record stroke
// samples (at most 100) and release a slash that pushes what each stroke crosses, slow
// drags record nothing; the sword never damages.
#include "blocks_test_support.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/skills/special/LaserSwordManager.h"

using namespace blocks_test;

namespace {

struct LaserSwordFixture : BlockFixture {
  LaserSwordManager* sword = nullptr;
  Camera* camera = nullptr;
  void SetUp() override {
    BlockFixture::SetUp();
    Node* cam = scene.createNode("Main Camera");
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 30;
    Node* root = scene.createNode("LaserSwordManager");
    root->setActive(false);
    scene.createNode("preCutting", root)->addComponent<LineRenderer>();
    sword = root->addComponent<LaserSwordManager>();
    sword->skillType = SkillManagerCore::SkillType::drag;
    root->setActive(true);
    frame();
  }
  Vec2 screen(Vec2 world) { return camera->worldToScreen(world); }
  // A swipe from `from` to `to` (world) over `frames` frames of 0.01 s.
  void swipe(Vec2 from, Vec2 to, int frames) {
    input.injectTouchBegin(0, screen(from));
    frame(0.01f);
    for (int i = 1; i <= frames; ++i) {
      input.injectTouchMove(0, screen(Vec2::lerp(from, to, static_cast<float>(i) / frames)));
      frame(0.01f);
    }
    input.injectTouchEnd(0, screen(to));
    frame(0.01f);
  }
  std::vector<Node*> slashes() {
    std::vector<Node*> out;
    for (Node* c : pools->skillObjHolder()->children())
      if (c->activeSelf() && c->name() == "LaserSwordSlash") out.push_back(c);
    return out;
  }
};

}  // namespace

TEST_F(LaserSwordFixture, AFastSwipeThrowsEveryBlockAlongEachStrokeAndDamagesNone) {
  std::vector<ProbeBlock*> blocks;
  for (float x : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
    auto* b = block("b", {x, 0.3f});
    b->rb2->setGravityScale(0);
    blocks.push_back(b);
  }
  auto* above = block("above", {0, 5});  // off the strokes
  above->rb2->setGravityScale(0);
  // 6.7 units a frame: the first move starts the drag, the next five record samples at
  // -6.7, 0, 6.7, 13.3 and 20, so four strokes, the first two across the blocks.
  swipe({-20, 0}, {20, 0}, 6);
  EXPECT_TRUE(sword->cuttingInfors.empty());  // handed to the slash
  ASSERT_EQ(slashes().size(), 1u);
  for (int i = 0; i < 20 && sword->strokesCut() < 4; ++i) frame(0.01f);
  EXPECT_EQ(sword->strokesCut(), 4);
  frame(0.01f);
  for (auto* b : blocks) {
    EXPECT_GT(b->rb2->velocity().x, 1) << b->node()->position2().x;  // thrown along +x
    EXPECT_NEAR(b->rb2->velocity().y, 0, 1e-3);
    EXPECT_EQ(b->health(), b->maxHealth);
  }
  EXPECT_GE(sword->objectsPushed(), 5);
  EXPECT_NEAR(above->rb2->velocity().x, 0, 1e-3);
  frames(60, 0.01f);
  EXPECT_TRUE(slashes().empty());  // returned 0.5 s after reaching the end
}

TEST_F(LaserSwordFixture, SlowDragsRecordNothingAndLongSwipesKeepTheFirstHundredSamples) {
  swipe({-20, 10}, {-17, 10}, 20);  // 0.15 units per frame
  EXPECT_TRUE(slashes().empty());
  EXPECT_EQ(sword->strokesCut(), 0);

  // 150 fast frames (6 units each) up and down: the first 100 are kept.
  input.injectTouchBegin(0, screen({-20, 10}));
  frame(0.01f);
  for (int i = 1; i <= 150; ++i) {
    input.injectTouchMove(0, screen({-20.0f + (i % 2) * 6, 10}));
    frame(0.01f);
  }
  EXPECT_EQ(sword->cuttingInfors.size(), 100u);
  EXPECT_EQ(sword->preCutting->positionCount(), 101);  // the start and one point per sample
  input.injectTouchEnd(0, screen({-20, 10}));
  frame(0.01f);
  EXPECT_EQ(sword->preCutting->positionCount(), 0);
  EXPECT_EQ(slashes().size(), 1u);
}

TEST_F(LaserSwordFixture, AStrokeThatHitsNothingMakesNoSpark) {
  auto sparks = [&] {
    int n = 0;
    for (Node* c : pools->effectHolder()->children()) n += c->activeSelf() && c->name() == "LaserSwordSpark";
    return n;
  };
  EXPECT_EQ(sword->CuttingPhysic({0, 20}, {1, 0}, 10), 0);
  EXPECT_EQ(sparks(), 0);
  block("b", {5, 20});
  frame(0.01f);
  EXPECT_EQ(sword->CuttingPhysic({0, 20}, {1, 0}, 10), 1);
  EXPECT_EQ(sparks(), 1);
}
