// The generated content templates (tools/templates): every block kind, every broken
// piece, the ground and the background load through the engine without a log line and
// carry what the game looks up in them.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ground/DestructibleSprite.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "game/core/GroundLayer.h"
#include "game/fire/GasTank.h"
#include "game/map/DataBlock.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleControl.h"
#include "game/people/Wheel.h"
#include "game/world/BrockenPart.h"
#include "game/world/DigInGround.h"
#include "templates_test_support.h"

namespace templates_test {
namespace {

// Turns a body's mass into its weight for the weld strength limits below.
constexpr float kGravity = 9.81f;

bool near(float a, float b, float eps = 0.006f) { return std::fabs(a - b) <= eps; }

// World-free size of a block's collider: the box, or the bounds of the polygon.
Vec2 colliderSize(Node* root) {
  // A box wins when a root has both shapes. Its size is taken as stored, with no node scale
  // applied.
  if (auto* box = root->getComponent<BoxCollider>()) return box->size();
  if (auto* poly = root->getComponent<PolygonCollider>()) {
    // The bounds start inside out, so the first point replaces both corners. A polygon without
    // points would give a huge negative size, which cannot match a sprite.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 p : poly->points()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return hi - lo;
  }
  // A root with neither a box nor a polygon, such as one with only a circle, gets a zero size and
  // so fails the comparison with its sprite.
  return {0, 0};
}

// The components of type T on the node itself.
template <class T>
std::vector<T*> own(Node* n) {
  std::vector<T*> out;
  // The cast also matches classes derived from T, so own<Collider> counts boxes, polygons and
  // circles alike. The pointers are borrowed from the node and last only as long as it does.
  for (auto& c : n->components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Splits the catalogue between the tests: the block tests skip these kinds and the car test takes
// only them. A new car kind has to be added here and to the expected total of 10 in the car test,
// or it will be checked as a single welded block.
bool isCarKind(NodeID id) {
  static const std::set<NodeID> cars = {NodeID::Sedan,        NodeID::RedPickupTruck, NodeID::GreenPickupTruck,
                                        NodeID::YellowPickupTruck, NodeID::TurquoiseTruck, NodeID::GreenTruck,
                                        NodeID::PurpleTruck,  NodeID::PoliceCar,      NodeID::TurquoiseSedan,
                                        NodeID::YellowSedan};
  return cars.count(id) > 0;
}

// One engine serves the whole suite, while each test gets its own list of logged problems and
// leaves an empty scene behind. Tests can therefore run in any order, but must not keep nodes from
// one to the next.
class ContentTemplates : public ::testing::Test {
 protected:
  static inline ContentEngine* content = nullptr;
  std::vector<std::string> problems;  // warnings and errors logged during a test

  static void SetUpTestSuite() { content = new ContentEngine(); }
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  void SetUp() override {
    // The sink holds a pointer to this fixture object, so it must not outlive the test; TearDown
    // replaces it. Everything above Info is collected, which lets a test demand silence by
    // checking that the list is empty.
    setLogSink([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) problems.push_back(line);
    });
  }
  void TearDown() override {
    // The sink goes first: messages logged while the scene is cleared then no longer reach this
    // object.
    setLogSink({});
    content->scene().clear();
  }
  // Puts each collected line on its own indented line, for appending to a failure message. With
  // nothing collected the result is empty.
  std::string problemText() const {
    std::string s;
    for (auto& p : problems) s += "\n  " + p;
    return s;
  }
};

// Checks the template's prototype directly, without placing a copy in the scene. ASSERT lines
// leave the whole test at the first bad kind, because what follows would use the missing pointer;
// EXPECT lines let the remaining checks and kinds go on.
TEST_F(ContentTemplates, EveryBlockKindLoadsWithItsBodyJointSpriteAndNodes) {
  // Pins the catalogue's size, so a kind dropped from or added to the table is noticed even if
  // every remaining template loads. The ten car kinds are part of the 95, which leaves 85 for this
  // loop.
  ASSERT_EQ(DataBlock::blocksPrefabsPath.size(), 95u);
  for (auto& [id, path] : DataBlock::blocksPrefabsPath) {
    if (isCarKind(id)) continue;  // cars: below
    SCOPED_TRACE(path);
    const Template* t = Template::load(path);
    ASSERT_NE(t, nullptr) << "did not load" << problemText();
    Node* root = t->prototype();
    auto* block = root->getComponent<BlockBase>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ID, id);
    EXPECT_GT(block->maxHealth, 0);

    auto* body = root->getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), BodyType::Dynamic);
    // Blocks start asleep, the opposite of car parts, which the next test requires to start awake.
    EXPECT_FALSE(body->startAwake());
    EXPECT_GT(body->mass(), 0);
    ASSERT_NE(root->getComponent<Collider>(), nullptr);

    // The drawn size: sprite = collider = the catalogue's vines size.
    Node* main = root->find("mainSprite");
    ASSERT_NE(main, nullptr);
    auto* sr = main->getComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite()) << "no main sprite";
    Vec2 size = colliderSize(root);
    EXPECT_TRUE(near(size.x, sr->sprite()->size.x) && near(size.y, sr->sprite()->size.y))
        << "collider " << size.x << " x " << size.y << ", sprite " << sr->sprite()->size.x << " x "
        << sr->sprite()->size.y;
    // Drawn on the city's sorting layers or in front of them (the background is behind).
    for (auto* r : root->getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_GE(r->sortingLayer(), SortingLayers::index("Building")) << r->node()->name();

    auto vines = DataBlock::vinesSizeInBlock.find(id);
    if (vines != DataBlock::vinesSizeInBlock.end()) {
      EXPECT_TRUE(near(size.x, vines->second.size.x) && near(size.y, vines->second.size.y));
    }
    // Holds in both directions: a kind with a vines size needs the node, and a kind without one
    // must not have it.
    EXPECT_EQ(root->find("vinesHolderPos") != nullptr, vines != DataBlock::vinesSizeInBlock.end());

    // Fire: every kind that passes fire on shows flames.
    auto fire = DataBlock::blockCanSpearFire.find(id);
    // Checked one way only: a kind that does not pass fire on may still have a flame position.
    if (fire != DataBlock::blockCanSpearFire.end() && fire->second) {
      EXPECT_NE(root->find("burnEffectPos"), nullptr);
    }

    // Break points exactly where the catalogue has pieces, at least one per real piece.
    Node* holder = root->find("breakHolderPos");
    auto real = DataBlock::partsNameInPool.find(id);
    auto fake = DataBlock::fakePartsNameInPool.find(id);
    bool anyPieces = real != DataBlock::partsNameInPool.end() || fake != DataBlock::fakePartsNameInPool.end();
    // A holder is optional for a kind with only fake pieces, but where one exists it needs pieces
    // in the catalogue and at least one point.
    if (holder) {
      EXPECT_TRUE(anyPieces) << "break points but no pieces";
      EXPECT_GT(holder->childCount(), 0u);
    }
    if (real != DataBlock::partsNameInPool.end()) {
      ASSERT_NE(holder, nullptr) << "pieces but no break points";
      // The number of points demanded stops at three: a kind with 2 real pieces needs 2 points,
      // one with 5 needs only 3.
      EXPECT_GE(holder->childCount(), std::min<size_t>(real->second.size(), 3));
    }

    // One weld per block, strong enough for tens of times the block's own weight.
    auto joints = own<FixedJoint>(root);
    ASSERT_EQ(joints.size(), 1u);
    // For a mass of 2 the weight is 19.62, so the break force must lie between about 783 and 5886.
    // The limits follow the mass, so changing a block's mass means changing its weld as well.
    float weight = body->mass() * kGravity;
    EXPECT_GE(joints[0]->breakForce(), 39.9f * weight);
    EXPECT_LE(joints[0]->breakForce(), 300 * weight);
    EXPECT_GT(joints[0]->breakTorque(), 0);
    // The anchor is measured from the block's centre: a block 4 high needs it at y = -2, within
    // the tolerance of near().
    EXPECT_TRUE(near(joints[0]->anchor().y, -size.y / 2)) << "anchor at the foot";
  }
  EXPECT_TRUE(problems.empty()) << problemText();
}

// A car: a bodiless, jointless controller whose direct children are all car parts, each
// with a body, a collider, a sprite and flames; "Body" is the heaviest and holds the
// others (panels and the tank welded, wheels on hinges).
TEST_F(ContentTemplates, EveryCarKindIsACarOfPartsHeldToItsBody) {
  int cars = 0;
  for (auto& [id, path] : DataBlock::blocksPrefabsPath) {
    if (!isCarKind(id)) continue;
    ++cars;
    SCOPED_TRACE(path);
    const Template* t = Template::load(path);
    ASSERT_NE(t, nullptr) << "did not load" << problemText();
    Node* root = t->prototype();
    auto* car = root->getComponent<VehicleControl>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->ID, id);
    EXPECT_EQ(root->getComponent<Body>(), nullptr);
    EXPECT_TRUE(own<FixedJoint>(root).empty());
    Node* bodyNode = root->find("Body");
    ASSERT_NE(bodyNode, nullptr);
    // The lookup goes by name, so the parent is checked too: the part must sit directly under the
    // controller.
    EXPECT_EQ(bodyNode->parent(), root);
    const float bodyMass = bodyNode->getComponent<Body>()->mass();
    int wheels = 0, tanks = 0;
    for (Node* c : root->children()) {
      SCOPED_TRACE(c->name());
      ASSERT_NE(c->getComponent<CarPart>(), nullptr);
      auto* body = c->getComponent<Body>();
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE(body->startAwake());  // settles on its wheels and drives off
      // The loop also visits "Body" itself, which passes because equal masses are allowed.
      EXPECT_LE(body->mass(), bodyMass);
      EXPECT_NE(c->getComponent<Collider>(), nullptr);
      EXPECT_EQ(engine::Layers::layerToName(c->layer()), "vehicle");
      EXPECT_NE(c->find("burnEffectPos"), nullptr);
      Node* main = c->find("mainSprite");
      ASSERT_NE(main, nullptr);
      ASSERT_TRUE(main->getComponent<SpriteRenderer>()->sprite());
      // The remaining checks concern the joint to "Body", so it is left out of them. A wheel or
      // tank component on "Body" itself would not be counted either.
      if (c == bodyNode) continue;
      Joint* joint = c->getComponent<Joint>();
      ASSERT_NE(joint, nullptr);
      EXPECT_EQ(joint->connectedBody(), bodyNode->getComponent<Body>());
      // The Wheel component decides which joint is right: wheels must turn on a hinge and have a
      // round collider, and any other part must be welded.
      if (c->getComponent<Wheel>()) {
        ++wheels;
        EXPECT_NE(dynamic_cast<HingeJoint*>(joint), nullptr);
        EXPECT_NE(c->getComponent<CircleCollider>(), nullptr);
      } else {
        EXPECT_NE(dynamic_cast<FixedJoint*>(joint), nullptr);
      }
      if (c->getComponent<GasTank>()) ++tanks;
    }
    EXPECT_GE(wheels, 2);
    EXPECT_EQ(tanks, 1);
    // Compares two yes-or-no answers, so the light is required on the police car and forbidden on
    // the other kinds.
    EXPECT_EQ(root->getComponentInChildren<PoliceLight>(true) != nullptr, id == NodeID::PoliceCar);
  }
  // Catches a kind that isCarKind lists but the catalogue lacks; the loop alone would pass over it
  // silently.
  EXPECT_EQ(cars, 10);
  EXPECT_TRUE(problems.empty()) << problemText();
}

// Every kind finds its cracked sprite or shows no crack stage: none logs "not have
// sprite" and none loses its picture when it cracks.
TEST_F(ContentTemplates, EveryKindStartsSilentlyAndKeepsAPictureWhenCracked) {
  std::vector<BlockBase*> blocks;
  float x = 0;
  for (auto& [id, path] : DataBlock::blocksPrefabsPath) {
    if (isCarKind(id)) continue;
    // The blocks stand in a row 30 units apart, at x = 30, 60, 90 and so on. They are created
    // inactive so that the body is already static when the block becomes active, and none of them
    // falls.
    Node* n = instantiate(Template::load(path), {x += 30, 500}, 0, nullptr, Activation::Inactive);
    n->getComponent<Body>()->setType(BodyType::Static);
    n->setActive(true);
    blocks.push_back(n->getComponent<BlockBase>());
  }
  // One frame of 0.02 s passes before the damage, so the blocks are hit after their first frame in
  // the scene.
  content->step();
  for (BlockBase* b : blocks) {
    SCOPED_TRACE(nameOf(b->ID));
    // The damage is scaled to the kind, so weak and strong blocks are hit equally hard: a maximum
    // health of 80 takes 40.
    b->Damage(0.5f * b->maxHealth);
    ASSERT_NE(b->mainSprite, nullptr);
    EXPECT_NE(b->mainSprite->sprite(), nullptr);
  }
  // Only the missing sprite message fails here. Other warnings are tolerated, unlike in the tests
  // that require an empty list.
  for (const std::string& line : problems) EXPECT_EQ(line.find("not have sprite"), std::string::npos) << line;
}

TEST_F(ContentTemplates, MaterialsGetStrongerFromGlassToConcrete) {
  // Listed from weakest to strongest, since the loop compares each entry with the one before it.
  // Equal health fails too, and starting from 0 means that glass needs a positive value.
  std::vector<std::pair<NodeID, const char*>> order = {{NodeID::Glass, "glass"},
                                                        {NodeID::WoodenWall, "timber"},
                                                        {NodeID::BrickWall, "brick"},
                                                        {NodeID::StoneWall, "stone"},
                                                        {NodeID::ConcretePillar, "concrete"}};
  float last = 0;
  for (auto& [id, material] : order) {
    const Template* t = Template::load(DataBlock::blocksPrefabsPath.at(id));
    ASSERT_NE(t, nullptr) << material;
    float health = t->prototype()->getComponent<BlockBase>()->maxHealth;
    EXPECT_GT(health, last) << material;
    last = health;
  }
}

TEST_F(ContentTemplates, EveryBrokenPieceLoadsAsAFlyingPieceWithADustTrail) {
  // Different kinds can share a piece, so the lists are merged into sets of names, which are then
  // used to choose the layer each piece must have.
  std::set<PrefabsBuildingName> real, fake;
  for (auto& [id, list] : DataBlock::partsNameInPool) real.insert(list.begin(), list.end());
  for (auto& [id, list] : DataBlock::fakePartsNameInPool) fake.insert(list.begin(), list.end());
  ASSERT_EQ(PoolManager::PrefabConfig::PrefabPartsBuildingPath.size(), 113u);
  for (auto& [name, path] : PoolManager::PrefabConfig::PrefabPartsBuildingPath) {
    SCOPED_TRACE(path);
    const Template* t = Template::load(path);
    ASSERT_NE(t, nullptr) << "did not load" << problemText();
    Node* root = t->prototype();
    EXPECT_EQ(root->name(), nameOf(name));
    EXPECT_NE(root->getComponent<BrockenPart>(), nullptr);
    auto* body = root->getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), BodyType::Dynamic);
    EXPECT_GT(body->mass(), 0);
    // Exactly one collider of whatever shape, counted on the root only.
    EXPECT_EQ(own<Collider>(root).size(), 1u);
    Node* trail = root->find("duskTrail");
    ASSERT_NE(trail, nullptr);
    auto* ps = trail->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // In world space the dust stays where it was emitted while the piece flies on; in local space
    // it would travel along with the piece.
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    Node* main = root->find("mainSprite");
    ASSERT_TRUE(main && main->getComponent<SpriteRenderer>() && main->getComponent<SpriteRenderer>()->sprite());
    // Real pieces land on floors; light ones fall through to the ground.
    if (real.count(name)) {
      // Real pieces are tested first, so a name found in both sets must be on "shards1". A name in
      // neither set has no layer demanded of it.
      EXPECT_EQ(Layers::layerToName(root->layer()), "shards1");
    } else if (fake.count(name)) {
      EXPECT_EQ(Layers::layerToName(root->layer()), "shards2");
    }
  }
  EXPECT_TRUE(problems.empty()) << problemText();
}

TEST_F(ContentTemplates, GroundIsDiggableAtTheSurfaceAndWiderThanEveryMapWithItsBorders) {
  const Template* t = Template::load("Scene/Ground");
  ASSERT_NE(t, nullptr) << problemText();
  // A live copy is needed here, not just the prototype: GroundLayer::instance is compared with
  // this copy's body, and the digging below changes its picture.
  Node* ground = instantiate(t);
  EXPECT_TRUE(ground->compareTag("ground"));
  EXPECT_EQ(Layers::layerToName(ground->layer()), "ground");
  ASSERT_NE(ground->getComponent<GroundLayer>(), nullptr);
  ASSERT_NE(ground->getComponent<DigInGround>(), nullptr);
  ASSERT_NE(ground->getComponent<Body>(), nullptr);
  EXPECT_EQ(ground->getComponent<Body>()->type(), BodyType::Static);
  EXPECT_EQ(GroundLayer::instance->GetGroundBody(), ground->getComponent<Body>());
  Node* picture = ground->find("mainSprite");
  ASSERT_NE(picture, nullptr);
  auto* dig = picture->getComponent<DestructibleSprite>();
  ASSERT_NE(dig, nullptr);
  ASSERT_NE(picture->getComponent<EdgeCollider>(), nullptr);
  EXPECT_EQ(Layers::layerToName(picture->layer()), "ground");  // DigInGround's digLayer

  Vec2 lo, hi;
  ASSERT_TRUE(dig->outlineBounds(lo, hi));
  EXPECT_NEAR(hi.y, GroundLayer::GroundYPos, 0.01);
  // The earth must reach at least 25 below the surface, deeper than the crater of radius 20 cut
  // further down.
  EXPECT_LE(lo.y, GroundLayer::GroundYPos - 25);

  // The widest map, its borders (a quarter of the camera's half view width, about 71,
  // beyond its blocks) and the widest view (half width 80) stay over ground.
  float reach = 0;
  // Map files are numbered from 1 up to and including the maximum. The reach is the largest
  // distance of a block's position from x = 0 on either side, over all these maps.
  for (int n = 1; n <= MapManager::MAX_MAP_INDEX; ++n) {
    std::string text;
    ASSERT_TRUE(Resources::readText(MapManager::jsonMapPath + std::to_string(n), text)) << n;
    MapManager::SaveData data;
    ASSERT_TRUE(MapManager::ParseSaveData(text, "map", data));
    for (auto& b : data.jsonBlocks) reach = std::max(reach, std::fabs(b.pos.x));
  }
  // Guards the width check: if the maps parsed without blocks, the reach would stay 0 and a much
  // narrower ground would pass.
  EXPECT_GT(reach, 100);
  // With a reach of 120 the ground must extend to 120 + 17.75 + 80 = 217.75 on both sides.
  EXPECT_LE(lo.x, -(reach + 0.25f * 71 + 80));
  EXPECT_GE(hi.x, reach + 0.25f * 71 + 80);

  // Behind it, the same earth uncut and behind the city: a crater shows earth, not sky.
  Node* back = ground->find("backEarth");
  ASSERT_NE(back, nullptr);
  auto* backEarth = back->getComponent<DestructibleSprite>();
  ASSERT_NE(backEarth, nullptr);
  EXPECT_LT(backEarth->sortingLayer(), SortingLayers::index("Building"));
  Vec2 backLo, backHi;
  ASSERT_TRUE(backEarth->outlineBounds(backLo, backHi));
  EXPECT_EQ(backHi.y, hi.y);
  // The stamp picks its targets by layer, so the back earth stays whole only if the "ground" mask
  // does not select it. The circle is centred on the surface, so its lower half cuts into the
  // earth.
  const int32_t digMask = Layers::mask({"ground"});
  EXPECT_GT(DestructibleSprite::stampAll(digMask, Stamp::circle({0, GroundLayer::GroundYPos}, 20), StampMode::Erase,
                                         Color{0, 0, 0, 1}),
            0);
  // Both halves matter: the front must have lost earth, and the same stamp must have left the back
  // untouched.
  EXPECT_FALSE(dig->region().intact());
  EXPECT_TRUE(backEarth->region().intact());
  EXPECT_TRUE(problems.empty()) << problemText();
}

TEST_F(ContentTemplates, BackgroundIsDrawnBehindTheCityAndIsNotPhysical) {
  const Template* t = Template::load("Scene/Background");
  ASSERT_NE(t, nullptr) << problemText();
  Node* bg = instantiate(t);
  EXPECT_TRUE(bg->getComponentsInChildren<Collider>().empty());
  EXPECT_TRUE(bg->getComponentsInChildren<Body>().empty());
  auto renderers = bg->getComponentsInChildren<SpriteRenderer>();
  ASSERT_GE(renderers.size(), 3u);
  int city = SortingLayers::index("Building");
  // The city's index is the upper bound for the renderers below, so it has to be a valid one
  // before they are compared with it.
  ASSERT_GE(city, 0);
  for (auto* r : renderers) {
    EXPECT_NE(r->sprite(), nullptr) << r->node()->name();
    EXPECT_LT(r->sortingLayer(), city) << r->node()->name();
  }
  EXPECT_TRUE(problems.empty()) << problemText();
}

}  // namespace
}  // namespace templates_test
