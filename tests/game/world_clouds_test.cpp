// The drifting sky of the background template: its own layout per map at three depths,
// one wind, wrapping around the sky's width, and a new layout at every map load.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/world/CloudSky.h"
#include "tests/game/engine_fixture.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

// Each test starts from a freshly instantiated background template and drives the CloudSky found
// inside it. Layout checks arrange the sky for a map number and compare copies taken by layout();
// drift checks step frames and follow live clouds.
struct CloudTest : game_test::EngineFixture {
  CloudSky* sky = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    Node* background = instantiate(Template::load("Scene/Background"));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use sky without a
    // null check.
    ASSERT_NE(background, nullptr);
    sky = background->getComponentInChildren<CloudSky>();
    ASSERT_NE(sky, nullptr);
  }

  struct Placed {
    Vec2 at;
    float scale;
    int depth;
    std::string sprite;
    // Floats are compared exactly: the same map must reproduce identical values, in the same
    // order.
    bool operator==(const Placed& o) const {
      return at == o.at && scale == o.scale && depth == o.depth && sprite == o.sprite;
    }
  };
  std::vector<Placed> layout() const {
    std::vector<Placed> out;
    for (const CloudSky::Cloud* c : sky->Shown())
      out.push_back({c->node->position2(), c->node->localScale().y, c->depth,
                     c->node->getComponent<SpriteRenderer>()->spritePath()});
    return out;
  }
};

TEST_F(CloudTest, EachMapHasItsOwnSkyAtThreeDepthsAndTheSameMapTheSameSky) {
  std::vector<std::vector<Placed>> skies;
  for (int map : {0, 1, 7, 19}) {
    SCOPED_TRACE(map);
    sky->Arrange(map);
    skies.push_back(layout());
    const std::vector<Placed>& s = skies.back();
    // Every depth shows, far clouds above and smaller than near ones on average.
    float y[CloudSky::DEPTHS] = {}, size[CloudSky::DEPTHS] = {};
    int n[CloudSky::DEPTHS] = {};
    for (const Placed& p : s) {
      ++n[p.depth];
      y[p.depth] += p.at.y;
      size[p.depth] += p.scale;
      EXPECT_FALSE(p.sprite.empty());
    }
    // Stops the test before an empty depth would make the averages below divide by zero.
    for (int d = 0; d < CloudSky::DEPTHS; ++d) ASSERT_GT(n[d], 0) << d;
    EXPECT_GT(y[0] / n[0], y[2] / n[2]);
    EXPECT_LT(size[0] / n[0], size[2] / n[2]);
  }
  for (size_t i = 1; i < skies.size(); ++i) EXPECT_FALSE(skies[i] == skies[0]) << i;
  // Map 7 was third in the list, hence skies[2]; map 19 was arranged since, so the layout has to
  // be rebuilt.
  sky->Arrange(7);
  EXPECT_TRUE(layout() == skies[2]);
}

TEST_F(CloudTest, CloudsDriftWithOneWindNearOnesFasterAndWrapAroundTheSky) {
  sky->Arrange(3);
  std::vector<const CloudSky::Cloud*> shown = sky->Shown();
  ASSERT_FALSE(shown.empty());
  // Both start at opposite extremes, so real clouds replace them. Even the slowest near cloud must
  // outrun the fastest far one.
  float farFastest = 0, nearSlowest = 1e9f;
  for (const CloudSky::Cloud* c : shown) {
    EXPECT_EQ(c->speed > 0, shown[0]->speed > 0);
    if (c->depth == 0) farFastest = std::max(farFastest, std::fabs(c->speed));
    if (c->depth == CloudSky::DEPTHS - 1) nearSlowest = std::min(nearSlowest, std::fabs(c->speed));
  }
  EXPECT_LT(farFastest, nearSlowest);

  const CloudSky::Cloud* c = shown[0];
  const float x0 = c->node->position2().x;
  // 50 frames of 0.02 s make 1 s, so the expected shift equals the speed.
  for (int i = 0; i < 50; ++i) frame(0.02f);
  EXPECT_NEAR(c->node->position2().x, x0 + c->speed * 1.0f, 1e-3f);

  // Past the edge it comes back in at the other side.
  const float half = sky->width / 2;
  // Placed 0.001 short of the edge it drifts towards, so one 0.02 s frame crosses it at any speed
  // above 0.05.
  c->node->setPosition(Vec2{c->speed > 0 ? half - 0.001f : -half + 0.001f, 30});
  frame(0.02f);
  EXPECT_NEAR(std::fabs(c->node->position2().x), half, 1.0f);
  // A cloud drifting right must now have negative x, and one drifting left positive x.
  EXPECT_EQ(c->node->position2().x > 0, c->speed < 0);
}

TEST_F(CloudTest, AMapLoadLaysOutThatMapsSky) {
  Node* gmNode = scene.createNode("GameManager");
  GameManager* gm = gmNode->addComponent<GameManager>();
  frame();
  sky->Arrange(5);
  const std::vector<Placed> five = layout();
  // Moves the sky off map 5's layout, so the match below has to come from LoadMap.
  sky->Arrange(0);
  gm->LoadMap(5);
  EXPECT_TRUE(layout() == five);
}

}  // namespace
