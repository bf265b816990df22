// TailFollow: the head reaches for its target at its speed, the links keep their spacing,
// the anchored body rises out of its anchor without folding (the slack stays behind the
// anchor), and a chain of nested nodes ends where it was solved.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tail/TailFollow.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct TailFollowTest : ::testing::Test {
  Scene scene;
  Node* root = nullptr;
  Node* target = nullptr;
  TailFollow* tail = nullptr;
  std::vector<Node*> links;

  // `n` links `spacing` apart straight up from the root, each under the one before.
  void build(int n, float spacing, float headSpeed, bool nested) {
    root = scene.createNode("root");
    target = scene.createNode("target", root);
    Node* parent = root;
    for (int i = 0; i < n; ++i) {
      Node* l = scene.createNode("link" + std::to_string(i), nested ? parent : root);
      l->setPosition(Vec2{0, spacing * i});
      links.push_back(l);
      parent = l;
    }
    tail = root->addComponent<TailFollow>();
    tail->spacing = spacing;
    tail->headSpeed = headSpeed;
    tail->setChain(links);
    tail->target = target;
    scene.runStarts();
  }
  void frame() {
    time().beginFrame(0.02);
    scene.runLateUpdates();
  }
};

}  // namespace

TEST_F(TailFollowTest, TheHeadMovesAtItsSpeedAndTheLinksKeepTheirSpacingFromTheAnchor) {
  struct Case {
    const char* what;
    bool nested;
  };
  for (const Case& c : {Case{"siblings", false}, Case{"nested", true}}) {
    SCOPED_TRACE(c.what);
    links.clear();
    scene.clear();
    build(6, 2, 50, c.nested);
    target->setPosition(Vec2{8, 6});
    frame();
    // One frame at 50 units/s: the head moved 1 unit toward the target, then the chain
    // was laid back to the anchor; the little slack sits behind it, on the axis.
    for (size_t i = 1; i < links.size(); ++i)
      EXPECT_NEAR(Vec2::distance(links[i]->position2(), links[i - 1]->position2()), 2, 1e-3f);
    EXPECT_NEAR(links[0]->position2().x, 0, 1e-4f);
    EXPECT_LE(links[0]->position2().y, 1e-4f);
    EXPECT_GT(links[0]->position2().y, -1);
    for (int i = 0; i < 200; ++i) frame();
    // Within reach (10 units of chain, the target 10 away): the head gets there.
    EXPECT_NEAR(Vec2::distance(links.back()->position2(), target->position2()), 0, 0.2f);
    // Each link faces the next.
    const Vec2 d = links[3]->position2() - links[2]->position2();
    EXPECT_NEAR(links[2]->up().x, d.normalized().x, 1e-3f);
    EXPECT_NEAR(links[2]->up().y, d.normalized().y, 1e-3f);
    // Out of reach: the chain stretches straight toward it from the anchor.
    target->setPosition(Vec2{0, 40});
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_NEAR(links.back()->position2().x, 0, 1e-3f);
    EXPECT_NEAR(links.back()->position2().y, 10, 1e-3f);
  }
}

TEST_F(TailFollowTest, AChainWithALinkGoneStopsMoving) {
  build(3, 1, 0, false);
  target->setPosition(Vec2{5, 0});
  links[1]->destroy();
  scene.runDestroys();
  const Vec2 head = links[2]->position2();
  frame();
  EXPECT_EQ(links[2]->position2(), head);
}

// A body longer than the way to its head: no fold, no gap, the rest along the axis
// behind the anchor, wherever the head goes and however fast the anchor moves.
TEST_F(TailFollowTest, ASlackBodyBendsSmoothlyAndKeepsItsRestBehindTheAnchor) {
  build(20, 1, 0, true);
  const Vec2 goals[] = {{4, 3}, {-5, 2}, {6, 8}, {0, 1}, {-3, -1}};
  for (int round = 0; round < 10; ++round) {
    const Vec2 goal = goals[round % 5];
    target->setPosition(goal);
    root->setPosition(Vec2{0, -0.5f * round});  // the root dives between goals
    frame();
    SCOPED_TRACE(round);
    EXPECT_NEAR(Vec2::distance(links.back()->position2(), target->position2()), 0, 1e-3f);
    for (size_t i = 1; i < links.size(); ++i)
      EXPECT_NEAR(Vec2::distance(links[i]->position2(), links[i - 1]->position2()), 1, 1e-3f) << i;
    // No link turns back on the one before it.
    for (size_t i = 2; i < links.size(); ++i) {
      const Vec2 a = links[i - 1]->position2() - links[i - 2]->position2();
      const Vec2 b = links[i]->position2() - links[i - 1]->position2();
      EXPECT_GT(a.x * b.x + a.y * b.y, 0.5f) << i;  // under 60 degrees
    }
    // Links below the anchor lie on the axis.
    const Vec2 anchor = root->position2();
    for (Node* l : links)
      if (l->position2().y < anchor.y - 1e-3f) EXPECT_NEAR(l->position2().x, anchor.x, 1e-3f);
  }
}

TEST_F(TailFollowTest, AFreeTailTrailsAlongThePathOfItsHead) {
  build(5, 1, 0, false);
  tail->anchorFirst = false;
  // The head goes right, then up: the links follow round the corner, 1 apart.
  for (int i = 1; i <= 8; ++i) {
    target->setPosition(Vec2{static_cast<float>(i), 4});
    frame();
  }
  for (int i = 1; i <= 3; ++i) {
    target->setPosition(Vec2{8, 4.0f + i});
    frame();
  }
  for (size_t i = 1; i < links.size(); ++i)
    EXPECT_NEAR(Vec2::distance(links[i]->position2(), links[i - 1]->position2()), 1, 1e-3f);
  EXPECT_GT(links[2]->position2().y, 4.5f);  // on the way up
  EXPECT_NEAR(links[0]->position2().y, 4, 0.3f);   // the tail on the way right
}
