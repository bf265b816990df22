// Meteorites: the drag arrow and the launch through the play scene; the entry point on
// the view's edge; the look-ahead burst, the ground strike and the fragments' fire
// from the templates in the frame loop.
#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/core/GroundLayer.h"
#include "game/skills/SkillManager.h"
#include "game/skills/disasters/MeteoriteBlock.h"
#include "game/skills/disasters/MeteoriteBlockChidren.h"
#include "game/skills/disasters/MeteoriteManager.h"
#include "game/skills/disasters/MeteoriteScenarioState.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

// Angle between two directions, degrees.
float degreesBetween(Vec2 a, Vec2 b) {
  float c = (a.x * b.x + a.y * b.y) / (a.length() * b.length());
  return std::acos(std::clamp(c, -1.0f, 1.0f)) * kRad2Deg;
}

struct MeteoriteTest : ExplosivesFixture {
  PoolManager* pm = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
    floor(GroundLayer::GetGroundYPos());
  }
  // Without a camera the view's edges are 40 units round the arrow's tail.
  MeteoriteBlock* launch(Vec2 a, Vec2 b) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock));
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->setActive(true);
    n->setParent(pm->skillObjHolder());
    auto* m = n->getComponent<MeteoriteBlock>();
    m->SpawnMeteorite(a, b);
    return m;
  }
  std::vector<Node*> fragments() { return activeNamed(pm->skillObjHolder(), "MeteoriteBlockChildren"); }
  // Frames until the meteorite has exploded (at most `seconds`); its position then.
  Vec2 runUntilExploded(MeteoriteBlock* m, float seconds) {
    for (float t = 0; t < seconds && !m->isExplode; t += Time::kFixedStep) frame();
    return m->node()->position2();
  }
};

}  // namespace

TEST(MeteoriteEntry, TheEntryPointLiesOnTheArrowsLineAtTheViewsEdge) {
  struct Case {
    const char* what;
    Vec2 a, b;
    bool onTop;   // else on a side
    float edgeX;  // for the side cases
  };
  const float top = 40, left = -50, right = 50;
  for (const Case& c : {Case{"down and right: the top edge", {0, 10}, {10, 0}, true, 0},
                        Case{"up and right: the left edge", {0, 0}, {10, 1}, false, left},
                        Case{"up and left: the right edge", {0, 0}, {-10, 1}, false, right},
                        Case{"flat down: off the top, so the side", {0, 1}, {100, 0}, false, left},
                        Case{"straight down", {3, 10}, {3, 0}, true, 0},
                        Case{"level", {0, 5}, {10, 5}, false, left}}) {
    SCOPED_TRACE(c.what);
    Vec2 a = c.a;
    Vec2 e = MeteoriteBlock::GetSpawnPosAtEdgeOfScreen(a, c.b, top, left, right);
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    if (c.onTop) {
      EXPECT_FLOAT_EQ(e.y, top);
      EXPECT_GE(e.x, left - 1);
      EXPECT_LE(e.x, right + 1);
    } else {
      EXPECT_FLOAT_EQ(e.x, c.edgeX);
    }
    // On the line through the (possibly nudged) tail and the head.
    Vec2 ab = c.b - a, ae = e - a;
    EXPECT_NEAR(ab.x * ae.y - ab.y * ae.x, 0, 1e-2f * ab.length() * ae.length());
    EXPECT_LE(Vec2::distance(a, c.a), 0.2f * std::sqrt(2.0f) * 64);
  }
}

TEST_F(MeteoriteTest, AMeteoriteFallingOnOpenGroundBurstsAboveItIntoSevenToTenFragments) {
  MeteoriteBlock* m = launch({0, 0}, {0, -10});  // straight down: a nudged, finite entry
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->node()->position2().y, 40, 1e-3f);
  EXPECT_NEAR(m->rb2->velocity().length(), 70, 1e-2f);
  EXPECT_GE(m->explodeRaycastDistance, 27);
  EXPECT_LE(m->explodeRaycastDistance, 40);
  const Vec2 at = runUntilExploded(m, 2);
  ASSERT_TRUE(m->isExplode);
  // The ray sees no ground: the 6.5-unit rule set it off, within one frame of flight.
  const float height = at.y - GroundLayer::GetGroundYPos();
  EXPECT_LT(height, 6.5f);
  EXPECT_GT(height, 6.5f - 70 * Time::kFixedStep - 0.1f);
  std::vector<Node*> children = fragments();
  EXPECT_GE(children.size(), 7u);
  EXPECT_LE(children.size(), 10u);
  EXPECT_EQ(m->childrenReleased, static_cast<int>(children.size()));
  for (Node* c : children) {
    EXPECT_LT(degreesBetween(velocity(c), {0, -1}), 15.0f);
    EXPECT_GE(velocity(c).length(), 25 - 1.0f);
    EXPECT_LE(velocity(c).length(), 55 + 1.0f);
  }
  nlohmann::json dump = MeteoriteStateDump();
  EXPECT_EQ(dump["fragments"].size(), children.size());
  // Hidden while its trail fades, then back in the pool; the fragments land and explode.
  run(7);
  EXPECT_TRUE(activeNamed(pm->skillObjHolder(), "MeteoriteBlock").empty());
  EXPECT_TRUE(fragments().empty());
  EXPECT_TRUE(MeteoriteStateDump()["meteorites"].empty());
}

TEST_F(MeteoriteTest, TheBurstShowsTheRockFlyingApartAlongItsCourseAndEachLandingItsChips) {
  MeteoriteBlock* m = launch({0, 0}, {10, -10});
  ASSERT_NE(m, nullptr);
  runUntilExploded(m, 2);
  ASSERT_TRUE(m->isExplode);
  std::vector<Node*> bursts = activeNamed(pm->effectHolder(), "MeteoriteBlockExplodeEffect");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(activeNamed(pm->effectHolder(), "MeteoParentExplodeEffect").size(), 1u);
  // Local +y along the course, as the parent effect.
  const float course = atan2Deg(m->flyDirection.y, m->flyDirection.x);
  EXPECT_NEAR(std::remainder(bursts[0]->rotation() + 90 - course, 360.0f), 0, 0.01f);
  const size_t released = fragments().size();
  ASSERT_GE(released, 7u);
  size_t chips = 0;
  for (float t = 0; t < 3 && chips < released; t += Time::kFixedStep) {
    frame();
    chips = std::max(chips, activeNamed(pm->effectHolder(), "MeteoriteBlockChildrenExplodeEffect").size());
  }
  EXPECT_EQ(chips, released);
  // Without effects, neither.
  Restore<bool> off(MenuPanelManager::effectIsOn, false);
  run(4);
  MeteoriteBlock* quiet = launch({0, 0}, {10, -10});
  runUntilExploded(quiet, 2);
  EXPECT_TRUE(activeNamed(pm->effectHolder(), "MeteoriteBlockExplodeEffect").empty());
}

TEST_F(MeteoriteTest, TheLookAheadBurstsTwentySevenToFortyUnitsBeforeAWall) {
  Node* wall = object("wall", {30, 0}, "building1");
  wall->getComponent<BoxCollider>()->setSize({1, 60});
  MeteoriteBlock* m = launch({0, 0}, {10, 0});  // level, from the left edge at x = -40
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->node()->position2().x, -40, 1e-3f);
  const Vec2 at = runUntilExploded(m, 2);
  ASSERT_TRUE(m->isExplode);
  const float gap = 29.5f - at.x;  // to the wall's face
  EXPECT_LE(gap, m->explodeRaycastDistance + 0.01f);
  EXPECT_GT(gap, m->explodeRaycastDistance - 70 * Time::kFixedStep - 0.01f);
  EXPECT_GE(m->childrenReleased, 7);
}

TEST_F(MeteoriteTest, AMeteoriteThatStrikesTheGroundFirstExplodesWithoutFragments) {
  // The tail 40 units below the view's top: it reaches the ground after its collider is
  // on, before it looks ahead.
  MeteoriteBlock* m = launch({0, -55}, {0, -65});
  ASSERT_NE(m, nullptr);
  ASSERT_NEAR(m->node()->position2().y, -15, 1e-3f);
  runUntilExploded(m, 0.39f);
  EXPECT_TRUE(m->isExplode);
  EXPECT_EQ(m->childrenReleased, 0);
  EXPECT_TRUE(fragments().empty());
}

TEST_F(MeteoriteTest, AFragmentSetsFireToAtMostFourBuildingBlocksAndNeverToPeople) {
  for (int i = 0; i < 6; ++i) object("block" + std::to_string(i), {-1.25f + 0.5f * i, 0}, "building2");
  Node* person = object("person", {0, 0.6f}, "human");
  Node* car = object("car", {0, -0.6f}, "vehicle");
  Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockChildren));
  ASSERT_NE(n, nullptr);
  n->setActive(true);
  n->setParent(pm->skillObjHolder());
  n->getComponent<MeteoriteBlockChidren>()->SpawnChildrenMeteorite({0, 0}, {0, -1});
  n->getComponent<MeteoriteBlockChidren>()->BurnAround();
  int burning = 0;
  for (int i = 0; i < 6; ++i) burning += base(scene.find("block" + std::to_string(i)))->isBurning;
  EXPECT_EQ(burning, 4);
  EXPECT_FALSE(base(person)->isBurning);
  EXPECT_FALSE(base(car)->isBurning);
}

// ---- the manager on the play scene ----

namespace {

struct MeteoriteAim : game_test::PlaySceneFixture {
  Restore<bool> effects{MenuPanelManager::effectIsOn, true};
  void SetUp() override {
    tutorialSeen = true;
    PlaySceneFixture::SetUp();
    seconds(1.5f);  // the menu slides in
    press("PlayButton");
    seconds(1.0f);
    SkillManager::instance->ActiveSkill(SkillID::Meteorite);
    frame();
  }
  std::vector<Node*> meteorites() {
    return explosives_test::ExplosivesFixture::activeNamed(PoolManager::instance->skillObjHolder(), "MeteoriteBlock");
  }
  // Finger down at `from`, moved in `steps` even frames to `to`, held there.
  void drag(Vec2 from, Vec2 to, int steps = 5) {
    input.injectTouchBegin(0, from);
    frame(0.02f);
    for (int i = 1; i <= steps; ++i) {
      input.injectTouchMove(0, Vec2::lerp(from, to, static_cast<float>(i) / steps));
      frame(0.02f);
    }
  }
  void release(Vec2 at) {
    input.injectTouchEnd(0, at);
    frame(0.02f);
  }
};

}  // namespace

TEST_F(MeteoriteAim, TheArrowFollowsTheFingerAtMost260PixelsLongAndTheReleaseLaunchesAlongIt) {
  MeteoriteManager* m = MeteoriteManager::instance.get();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->directionImages.size(), 3u);
  const Vec2 from{700, 640}, to{1300, 240};
  drag(from, to);
  ASSERT_TRUE(m->isActiveAndEnabled());
  ASSERT_TRUE(m->hasSetDragBeginPos);
  const Vec2 start = Vec2::lerp(from, to, 0.2f);  // the drag began at the first move
  const Vec2 d = (to - start).normalized();
  EXPECT_TRUE(MeteoriteStateDump()["aiming"].get<bool>());
  auto at = [&](int i) { return engine::RectTransform::of(m->directionImages[i].get())->worldPosition(); };
  EXPECT_NEAR(Vec2::distance(at(0), start), 0, 0.5f);
  EXPECT_NEAR(Vec2::distance(at(2), start + d * 260), 0, 0.5f);
  EXPECT_NEAR(Vec2::distance(at(1), start + d * 130), 0, 0.5f);
  EXPECT_NEAR(m->directionImages[2]->rotation(), atan2Deg(d.y, d.x), 0.01f);
  EXPECT_TRUE(meteorites().empty());

  release(to);
  EXPECT_FALSE(MeteoriteStateDump()["aiming"].get<bool>());
  std::vector<Node*> launched = meteorites();
  ASSERT_EQ(launched.size(), 1u);
  const Vec2 v = launched[0]->getComponent<Body>()->velocity();
  EXPECT_NEAR(v.length(), 70, 0.05f);
  const Vec2 worldCourse = CameraManager::ScreenToWorld(to) - CameraManager::ScreenToWorld(start);
  EXPECT_LT(degreesBetween(v, worldCourse), 0.5f);
  // At the unzoomed view's top or left edge (it points down and right); the release came
  // after the frame's physics step, so it has not flown yet.
  const Vec2 entry = launched[0]->position2();
  const CameraManager& cam = *CameraManager::instance;
  EXPECT_TRUE(std::fabs(entry.y - cam.GetTopPosButOriginalSize().y) < 0.05f ||
              std::fabs(entry.x - cam.GetLeftPosButOriginalSize().x) < 0.05f)
      << entry.x << ", " << entry.y;
}

TEST_F(MeteoriteAim, AReleaseWithinFiftyPixelsOfTheDragStartLaunchesNothing) {
  const Vec2 from{600, 500};
  drag(from, from + Vec2{50, 0}, 5);  // the drag starts at +10 px: 40 px from the release
  release(from + Vec2{50, 0});
  EXPECT_TRUE(meteorites().empty());
  EXPECT_FALSE(MeteoriteStateDump()["aiming"].get<bool>());
}
