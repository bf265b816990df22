// Cars: driving right on two wheels after the start-up pause, the speed limit, the first
// destroyed part (whole car burns, stops, no pieces), the softened blows, the switch-off
// past the map's edge, police lights, the fuel tank's blast and the vehicle cage.
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Layers.h"
#include "game/core/GameManager.h"
#include "game/fire/BurningObjectManager.h"
#include "game/fire/GasTank.h"
#include "game/map/DataNature.h"
#include "game/people/CarsScenarioState.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleCage.h"
#include "game/people/VehicleControl.h"
#include "game/people/Wheel.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

struct CarsFixture : GameFixture {
  Restore<int32_t> spearFireLayer{ObjectBase::spearFireLayer, -1};

  void SetUp() override {
    GameFixture::SetUp();
    manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
    manager<GameManager>("GameManager");
    manager<BurningObjectManager>("BurningObjectManager");
    MapManager::leftBorderPos = {-1000, 0};
    MapManager::rightBorderPos = {1000, 0};
    box({0, -1}, {400, 2}, BodyType::Static, "ground");
    frame();
  }

  Node* box(Vec2 at, Vec2 size, BodyType type, const char* layer, bool worldObject = false) {
    Node* n = scene.createNode("box");
    n->setActive(false);
    n->setLayer(Layers::nameToLayer(layer));
    n->setLocalPosition(at);
    n->addComponent<Body>()->setType(type);
    n->addComponent<BoxCollider>()->setSize(size);
    if (worldObject) n->addComponent<ObjectBase>();
    n->setActive(true);
    return n;
  }

  // A car of the real templates standing (or dropped from `lift`) at x, under `parent`.
  VehicleControl* car(const char* kind, float x, float lift = 0.05f, Node* parent = nullptr,
                      void (*before)(Node*) = nullptr) {
    Node* n = instantiate(Template::load(std::string("Blocks/") + kind), {x, lift}, 0, parent, Activation::Inactive);
    if (before) before(n);
    n->setActive(true);
    return n->getComponent<VehicleControl>();
  }
  static CarPart* part(VehicleControl* c, const char* name) { return c->node()->find(name)->getComponent<CarPart>(); }
};

}  // namespace

TEST_F(CarsFixture, DrivesRightOnTwoWheelsHalfASecondAfterTouchingDownAndNeverAbove15) {
  VehicleControl* c = car("Sedan", 0, 1.0f);  // dropped from 1 unit
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->childsPart.size(), c->node()->childCount());
  for (auto& p : c->childsPart) EXPECT_EQ(p->parentScript.get(), c);
  // The frame of a touch-down still pushes (the pause is set after the push), then the
  // car waits half a second; a bounce starts the pause again.
  float touchedDown = -1, resumed = -1, fastest = 0;
  int last = 0;
  for (int i = 0; i < 250; ++i) {  // 5 s
    frame(0.02f);
    const float now = engine::time().now();
    if (last <= 1 && c->wheelActiveCount > 1) touchedDown = now;
    last = c->wheelActiveCount;
    if (!c->isDriving) continue;
    fastest = std::max(fastest, std::fabs(c->bodyRb2->velocity().x));
    if (now > touchedDown + 0.03f && resumed < 0) {
      resumed = now;
      EXPECT_NEAR(resumed - touchedDown, 0.5f, 0.045f);
    }
  }
  ASSERT_GE(resumed, 0) << "never drove";
  // Clamped before the step; the step then adds one step's worth of the driving force.
  const float oneStep = VehicleControl::moveForce / c->bodyRb2->mass() * 0.02f;
  EXPECT_LE(fastest, VehicleControl::limitMoveSpeed + oneStep + 1e-3f);
  EXPECT_GT(c->bodyRb2->position().x, 20);
  EXPECT_GE(c->bodyRb2->velocity().x, 14.5f);
}

TEST_F(CarsFixture, ACarThatLostAWheelNeverDrives) {
  VehicleControl* c = car("Sedan", 0, 0.05f, nullptr, [](Node* n) {
    n->find("BackWheel")->getComponent<HingeJoint>()->setBreakForce(1e-4f);  // tears at the first step
  });
  seconds(3);
  EXPECT_TRUE(c->node()->find("BackWheel")->getComponent<Wheel>()->isJointBreak);
  EXPECT_LE(c->wheelActiveCount, 1);
  EXPECT_LT(std::fabs(c->bodyRb2->position().x), 1.0f);
}

TEST_F(CarsFixture, ADestroyedPartSetsTheWholeCarAlightAndStopsItForGoodWithoutPieces) {
  VehicleControl* c = car("PoliceCar", 0);
  seconds(2);
  ASSERT_TRUE(c->isDriving);
  auto dumped = [] {
    nlohmann::json cars = CarsStateDump();
    EXPECT_EQ(cars.size(), 1u);
    return cars.empty() ? nlohmann::json() : cars[0];
  };
  nlohmann::json before = dumped();
  EXPECT_EQ(before["kind"], "PoliceCar");
  EXPECT_EQ(before["moving"], true);
  EXPECT_EQ(before["damaged"], false);
  EXPECT_EQ(before["burning"], false);
  EXPECT_GT(before["vel"][0].get<float>(), 1);
  EXPECT_TRUE(before.contains("policeLight"));
  auto* lights = c->node()->getComponentInChildren<PoliceLight>();
  ASSERT_NE(lights, nullptr);
  CarPart* door = part(c, "FrontDoor");
  const engine::Sprite* doorSprite = door->mainSprite->sprite();
  door->Damage(0.5f * door->maxHealth);
  door->Damage(door->maxHealth);
  EXPECT_TRUE(door->IsDead());
  EXPECT_TRUE(c->getDamageFirstTime);
  for (auto& p : c->childsPart) EXPECT_TRUE(p->isBurning) << p->node()->name();
  EXPECT_TRUE(door->node()->activeInHierarchy());  // stays, dead and burning
  EXPECT_EQ(door->mainSprite->sprite(), doorSprite) << "no cracked sprite";
  EXPECT_EQ(PoolManager::instance->breakPartHolder()->childCount(), 0u);
  EXPECT_FALSE(lights->isStopLight) << "the lights are on a part that did not die";
  for (int i = 0; i < 100; ++i) {
    frame(0.02f);
    EXPECT_FALSE(c->isDriving);
  }
  nlohmann::json after = dumped();
  EXPECT_EQ(after["moving"], false);
  EXPECT_EQ(after["damaged"], true);
  EXPECT_EQ(after["burning"], true);
}

TEST_F(CarsFixture, BlowsLiftAPartALittleAndNeverThrowItFasterThanTheBounds) {
  VehicleControl* c = car("Sedan", 0);
  frame();
  CarPart* door = part(c, "BackDoor");
  struct Case {
    Vec2 force, expected;
  } cases[] = {{{-100, 0}, {-18, 10}}, {{0, 50}, {0, 15}}, {{5, -100}, {5, -20}}, {{3, 1}, {3, 11}}};
  for (const Case& k : cases) {
    door->ISetVelocity(k.force);
    EXPECT_NEAR(door->rb2->velocity().x, k.expected.x, 1e-4f);
    EXPECT_NEAR(door->rb2->velocity().y, k.expected.y, 1e-4f);
    EXPECT_LE(std::fabs(door->rb2->angularVelocity()), CarPart::maxSpin + 1e-3f);
  }
  door->ISetAngularForce(-5000);
  EXPECT_NEAR(door->rb2->angularVelocity(), -100, 1e-3f);
}

// A quake's jolts shove every part of a parked lorry at once: it hops, slides and
// stops, its brake on; on free wheels it would roll on at the jolt's speed for ever.
TEST_F(CarsFixture, AParkedLorryShovedByAJoltHopsSlidesAndStops) {
  VehicleControl* c = car("GreenTruck", 0, 0.5f);
  ASSERT_FALSE(c->isMove);
  for (int i = 0; i < 50; ++i) frame(0.02f);
  const float x0 = c->bodyRb2->position().x;
  for (auto& p : c->childsPart) p->ISetVelocity({-50, 0});
  for (int i = 0; i < 300; ++i) frame(0.02f);  // 6 s
  EXPECT_LT(std::fabs(c->bodyRb2->position().x - x0), 70);
  EXPECT_LT(std::fabs(c->bodyRb2->velocity().x), 0.5f);
}

TEST_F(CarsFixture, ACarIsSwitchedOff20UnitsPastTheRightBorder) {
  MapManager::rightBorderPos = {10, 0};
  VehicleControl* c = car("Sedan", 0);
  float lastX = 0;
  for (int i = 0; i < 500 && c->node()->activeSelf(); ++i) {
    lastX = c->childsPart.front()->node()->position2().x;
    frame(0.02f);
  }
  EXPECT_FALSE(c->node()->activeSelf());
  EXPECT_GT(lastX, 29);
  EXPECT_LT(lastX, 31);
}

TEST_F(CarsFixture, PoliceLightsTakeTurnsEveryHalfSecondAndOneLampNeverStaysOn) {
  VehicleControl* c = car("PoliceCar", 0);
  auto* lights = c->node()->getComponentInChildren<PoliceLight>();
  ASSERT_EQ(lights->lightList.size(), 2u);
  EXPECT_EQ(lights->LitLight(), -1);
  std::vector<int> seen;
  for (int i = 0; i < 110; ++i) {  // 2.2 s
    frame(0.02f);
    int on = 0;
    for (auto& l : lights->lightList) on += l->activeSelf();
    EXPECT_LE(on, 1);
    if (seen.empty() || seen.back() != lights->LitLight()) seen.push_back(lights->LitLight());
  }
  EXPECT_EQ(seen, (std::vector<int>{-1, 1, 0, 1, 0}));
  lights->carPartHoldLight->Damage(1e6f);
  EXPECT_TRUE(lights->isStopLight);
  seconds(2);
  EXPECT_EQ(lights->LitLight(), -1);

  // One lamp: switched on and off in the same step, never seen lit.
  Node* single = scene.createNode("single");
  single->setActive(false);
  scene.createNode("lamp", single);
  auto* one = single->addComponent<PoliceLight>();
  single->setActive(true);
  for (int i = 0; i < 100; ++i) {
    frame(0.02f);
    EXPECT_EQ(one->LitLight(), -1);
  }
}

TEST_F(CarsFixture, TheFuelTankTakesTenfoldFireAndItsBlastThrowsItAwayFromItsCarFreeOfBudget) {
  EXPECT_EQ(GasTank::values.damageRadius, 4);
  EXPECT_EQ(GasTank::values.force, 37);
  EXPECT_EQ(GasTank::values.blocksAffectedCount, 7);
  EXPECT_EQ(GasTank::values.dameToBlock, Vec2(20, 30));
  VehicleControl* c = car("Sedan", 0);
  frame();
  auto* tank = c->node()->find("FuelTank")->getComponent<GasTank>();
  ASSERT_NE(tank, nullptr);
  tank->IDamageByFire(1);
  EXPECT_NEAR(tank->health(), tank->maxHealth - 10, 1e-4f);
  // Neighbours in reach: the car's own parts and ten crates above it.
  std::vector<ObjectBase*> near;
  for (auto& p : c->childsPart)
    if (p.get() != tank) near.push_back(p.get());
  for (int i = 0; i < 10; ++i)
    near.push_back(box({-2.5f + 0.5f * i, 3.4f}, {0.3f, 0.3f}, BodyType::Kinematic, "decorate", true)
                       ->getComponent<ObjectBase>());
  frame();
  std::vector<float> before;
  for (ObjectBase* o : near) before.push_back(o->health());
  tank->IDamageByFire(DataNature::fireDame);  // 200 > the tank's health
  ASSERT_TRUE(tank->IsDead());
  EXPECT_TRUE(c->getDamageFirstTime);
  EXPECT_TRUE(tank->node()->activeInHierarchy());
  // Thrown away from the car's root (below it: the root is at the wheels' line).
  const Vec2 away = (tank->node()->position2() - c->node()->position2()).normalized();
  EXPECT_GT(Vec2::dot(tank->rb2->velocity(), away), 0);
  int hit = 0;
  for (size_t i = 0; i < near.size(); ++i)
    if (before[i] - near[i]->health() >= 19.99f || (before[i] > 0 && near[i]->health() == 0)) ++hit;
  EXPECT_EQ(hit, GasTank::values.blocksAffectedCount);
}

TEST_F(CarsFixture, ACagedCarHangsKinematicUntilAWatchedBlockMovesAndItsDamageHidesTheWall) {
  auto cage = [&](float x, bool touchesBlock) {
    Node* root = scene.createNode("cage");
    root->setActive(false);
    root->setLocalPosition(Vec2{x, 0});
    Node* holder = scene.createNode("VehicleHolder", root);
    Node* wall = scene.createNode("wallOfCage", root);
    wall->setLayer(Layers::nameToLayer("humanCage"));
    wall->addComponent<BoxCollider>()->setSize({12, 4});
    wall->setLocalPosition(Vec2{0, 2});
    root->addComponent<VehicleCage>();
    Node* deck = touchesBlock ? box({x + 5, 4}, {2, 0.5f}, BodyType::Dynamic, "building1") : nullptr;
    if (deck) deck->getComponent<Body>()->sleep();
    VehicleControl* c = car("Sedan", 0, 0.05f, holder);
    root->setActive(true);
    return std::make_tuple(root->getComponent<VehicleCage>(), c, deck);
  };
  auto [open, freeCar, none] = cage(100, false);
  EXPECT_TRUE(open->isHideCage);  // in the open: wall hidden at once, the car stays frozen
  EXPECT_EQ(freeCar->bodyRb2->type(), BodyType::Kinematic);
  // A blast's blow lets a caged car go: kinematic, it would fly on through everything.
  part(freeCar, "Front")->ISetVelocity({30, 10});
  for (auto& rb : freeCar->childsRb2) EXPECT_EQ(rb->type(), BodyType::Dynamic);

  auto [closed, caged, deck] = cage(0, true);
  ASSERT_EQ(closed->blocksAroundCage.size(), 1u);
  for (auto& rb : caged->childsRb2) EXPECT_EQ(rb->type(), BodyType::Kinematic);
  seconds(3);
  EXPECT_FALSE(closed->released);
  EXPECT_FALSE(closed->isHideCage);
  deck->getComponent<Body>()->wakeUp();
  deck->getComponent<Body>()->setVelocity({0, 1});
  seconds(0.5f);
  EXPECT_TRUE(closed->released);
  for (auto& rb : caged->childsRb2) EXPECT_EQ(rb->type(), BodyType::Dynamic);
  EXPECT_FALSE(closed->isHideCage) << "the watch does not hide the wall";
  part(caged, "Back")->Damage(1e6f);
  EXPECT_TRUE(closed->isHideCage);
  EXPECT_FALSE(closed->wallOfCage->activeSelf());
}
