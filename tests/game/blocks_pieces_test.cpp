// Broken pieces: which piece goes to which break point, their speeds, the burst limit
// of big explosions, and what a piece does after it flies (dust trail, hiding).
#include <cmath>

#include "game/core/GroundLayer.h"
#include "game/map/MapManager.h"
#include "game/world/BrockenPart.h"
#include "blocks_test_support.h"

using namespace blocks_test;

TEST_F(BlockFixture, BreakPointsCycleThroughThePieceListAtTheirPoses) {
  // ConcretePillar: two real and two fake pieces; three break points get 1, 2, 1.
  auto* b = block("pillar", {5, 1}, NodeID::ConcretePillar, 3);
  frame();
  std::vector<Vec2> at;
  std::vector<float> turn;
  for (auto& p : b->breakPartsPos) {
    at.push_back(p->position2());
    turn.push_back(p->rotation());
  }
  b->Damage(1000);
  auto made = pieces();
  ASSERT_EQ(made.size(), 3u);
  const char* expected[] = {"Piece1", "Piece2", "Piece1"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(made[i]->name(), expected[i]);
    EXPECT_NEAR(made[i]->position2().x, at[i].x, 1e-4);
    EXPECT_NEAR(made[i]->position2().y, at[i].y, 1e-4);
    EXPECT_NEAR(made[i]->rotation(), turn[i], 1e-3);
    EXPECT_TRUE(made[i]->activeSelf());
    EXPECT_EQ(made[i]->getComponent<PoolManager::PoolMember>(), nullptr);  // new instances, not pooled
  }
}

TEST_F(BlockFixture, PiecesOfABlockAtRestGetNoSpeedAndOfAMovingOneBoundedSpeeds) {
  auto* still = block("still", {0, 0});
  frame();
  still->IDamageByFire(100);
  auto made = pieces();
  ASSERT_EQ(made.size(), 3u);
  for (Node* p : made) {
    EXPECT_EQ(p->getComponent<Body>()->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(p->getComponent<Body>()->angularVelocity(), 0);
  }

  // Moving at 10: s in [-3, 9], and |s| < 4 is redrawn as 4 x [-0.8, 1.2].
  auto* moving = block("moving", {20, 0});
  moving->rb2->setVelocity({6, 8});
  bool sawFast = false, sawSlow = false;
  for (int i = 0; i < 400; ++i) {
    float s = moving->GetRandomSpeedForBreakPart().length();
    EXPECT_LE(s, 9 + 1e-3);
    sawFast |= s > 4.8f;
    sawSlow |= s < 3;
  }
  EXPECT_TRUE(sawFast);
  EXPECT_TRUE(sawSlow);
  moving->Damage(100);
  for (Node* p : pieces())
    if (p != made[0] && p != made[1] && p != made[2]) {
      EXPECT_LE(std::fabs(p->getComponent<Body>()->angularVelocity()), 80 + 1e-2);
    }
}

TEST_F(BlockFixture, ElevenScattersInOneFrameLimitTheNextHalfSecondToOnePieceOrNone) {
  std::vector<ProbeBlock*> blocks;
  for (int i = 0; i < 19; ++i) blocks.push_back(block("b" + std::to_string(i), {2.0f * i, 0}));
  frame();
  // As in a big blast: the first break of the frame comes right after an earlier one.
  BlockBase::lastTimeCreateBreakParts = time().now();
  for (int i = 0; i < 11; ++i) blocks[i]->Damage(100);
  EXPECT_EQ(pieces().size(), 33u);  // the first eleven scatter all their pieces

  size_t before = pieces().size();
  int none = 0, one = 0;
  for (int i = 11; i < 17; ++i) {
    blocks[i]->Damage(100);
    size_t made = pieces().size() - before;
    before = pieces().size();
    EXPECT_LE(made, 1u);
    (made ? one : none)++;
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(one, 0);

  // A break that makes no pieces on purpose does not count as a scatter.
  int count = BlockBase::createBreakPartsTooFastCount;
  blocks[17]->dontCreatePartWhenBreak = true;
  blocks[17]->Damage(100);
  EXPECT_EQ(BlockBase::createBreakPartsTooFastCount, count);

  for (int i = 0; i < 30; ++i) frame(0.02f);  // 0.6 s later: full pieces again
  before = pieces().size();
  blocks[18]->Damage(100);
  EXPECT_EQ(pieces().size() - before, 3u);
}

TEST_F(BlockFixture, PiecesTrailDustOneInThreeAndThreeInFourLoseTheirColliderAndHide) {
  const Template* t = Template::load("Test/Blocks2/Piece1");
  ASSERT_NE(t, nullptr);
  const int n = 160;
  std::vector<Node*> made;
  for (int i = 0; i < n; ++i) made.push_back(instantiate(t, Vec2{1.0f * i, 50}, 0));
  int trails = 0, ghosts = 0;
  for (Node* p : made) {
    trails += p->getComponent<BrockenPart>()->duskTrail->emissionEnabled;
    ghosts += !p->getComponent<Collider>()->enabled();
  }
  EXPECT_NEAR(trails / double(n), 1 / 3.0, 0.08);
  EXPECT_NEAR(ghosts / double(n), 0.75, 0.08);

  for (int i = 0; i < 160; ++i) frame(0.02f);  // 3.2 s: trails off, nothing hidden yet
  for (Node* p : made) {
    EXPECT_FALSE(p->getComponent<BrockenPart>()->duskTrail->emissionEnabled);
    EXPECT_TRUE(p->activeSelf());
  }
  for (int i = 0; i < 150; ++i) frame(0.02f);  // 6.2 s
  for (Node* p : made) EXPECT_EQ(p->activeSelf(), p->getComponent<Collider>()->enabled());
}

// A pull meant for whole blocks throws a piece at hundreds of units a second: it is
// slowed within a look or two, and a piece that left the world is switched off.
TEST_F(BlockFixture, PiecesAreSlowedToTheirTopSpeedAndSwitchedOffOutsideTheWorld) {
  Restore<Vec2> left(MapManager::leftBorderPos, {-50, 0}), right(MapManager::rightBorderPos, {50, 0}),
      top(MapManager::topBorderPos, {0, 40});
  const Template* t = Template::load("Test/Blocks2/Piece1");
  ASSERT_NE(t, nullptr);
  Node* fast = instantiate(t, Vec2{0, 0}, 0);
  Node* far = instantiate(t, Vec2{MapManager::rightBorderPos.x + MapManager::kWorldMargin + 5, 0}, 0);
  Node* deep = instantiate(t, Vec2{0, GroundLayer::GetGroundYPos() - MapManager::kWorldDepth - 5}, 0);
  fast->getComponent<Body>()->setGravityScale(0);
  fast->getComponent<Body>()->setVelocity({500, 0});
  for (int i = 0; i < 25; ++i) frame(0.02f);  // 0.5 s
  EXPECT_TRUE(fast->activeSelf());
  EXPECT_LE(fast->getComponent<Body>()->velocity().length(), BrockenPart::kMaxSpeed + 1e-3f);
  EXPECT_LT(fast->position2().x, 500 * 0.5f * 0.8f);  // not 250: slowed after the first look
  EXPECT_FALSE(far->activeSelf());
  EXPECT_FALSE(deep->activeSelf());
}
