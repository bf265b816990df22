// Tall welded stacks must stand still: no sagging, no jitter.
#include <algorithm>
#include <cstdio>

#include "engine/physics/FixedJoint.h"
#include "physics_test_support.h"

using namespace physics_test;

namespace {

// Builds grids of dynamic blocks welded to each other by fixed joints and checks that they barely
// move over 500 physics steps. Each TowerCase gives the grid's shape, block size and block mass,
// and the parameterised fixture runs the one test body once per case. The test lays a static
// ground, assembles the blocks while their holder is inactive, activates them, then tracks the
// worst drift and tilt of any block against its starting pose.
struct TowerCase {
  const char* name;
  int columns, rows;
  Vec2 blockSize;
  float mass;
};

class WeldedTower : public PhysicsFixture, public ::testing::WithParamInterface<TowerCase> {};

}  // namespace

TEST_P(WeldedTower, StandsStillForTenSeconds) {
  const TowerCase& tc = GetParam();
  // The fixture's ground() adds only a collider, but setGroundBody needs a Body, so the ground is
  // made by hand. Centre -1 and height 2 put its top at y = 0.
  Node* g = scene.createNode("ground");
  g->setPosition(Vec2{0, -1});
  g->addComponent<Body>()->setType(BodyType::Static);
  g->addComponent<BoxCollider>()->setSize({100, 2});
  physics.setGroundBody(g->getComponent<Body>());

  // Built like a map: under an inactive holder, partners set, then activated.
  Node* holder = scene.createNode("holder");
  holder->setActive(false);
  std::vector<std::vector<Node*>> grid(tc.columns, std::vector<Node*>(tc.rows));
  for (int c = 0; c < tc.columns; ++c)
    for (int r = 0; r < tc.rows; ++r) {
      // The half block rests row 0 on the ground: with height 0.8 the centres lie at 0.4, 1.2, 2.0
      // and so on.
      Vec2 pos{c * tc.blockSize.x, tc.blockSize.y * (r + 0.5f)};
      Node* n = box("block", pos, tc.blockSize, BodyType::Dynamic, tc.mass, holder);
      grid[c][r] = n;
      auto* j = n->addComponent<FixedJoint>();
      // Rows are filled upwards and columns left to right, so the partner below, and the one to
      // the left, already exist.
      if (r > 0) j->setConnectedBody(body(grid[c][r - 1]));
      j->setAnchor({0, -0.5f});
      if (c > 0) n->addComponent<FixedJoint>()->setConnectedBody(body(grid[c - 1][r]));
    }
  holder->setActive(true);

  std::vector<Vec2> start;
  std::vector<Node*> all;
  for (auto& col : grid)
    for (Node* n : col) {
      all.push_back(n);
      start.push_back(n->position2());
    }
  float maxDrift = 0, maxSpin = 0;
  for (int step = 0; step < 500; ++step) {
    steps(1);
    for (size_t i = 0; i < all.size(); ++i) {
      // Peaks are taken after each step, so a swing that returns to its start still counts.
      maxDrift = std::max(maxDrift, Vec2::distance(all[i]->position2(), start[i]));
      maxSpin = std::max(maxSpin, std::fabs(deltaAngle(0, all[i]->rotation())));
    }
  }
  std::printf("[ tower %s ] max drift %.4f units, max tilt %.4f deg, awake at end %d\n", tc.name, maxDrift, maxSpin,
              physics.stats().awakeBodies);
  EXPECT_LT(maxDrift, 0.05f);
  EXPECT_LT(maxSpin, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Towers, WeldedTower,
                         ::testing::Values(TowerCase{"column24", 1, 24, {1, 1}, 1},
                                           TowerCase{"building3x20", 3, 20, {1.2f, 0.8f}, 2},
                                           TowerCase{"heavyThin30", 1, 30, {0.5f, 0.5f}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });
