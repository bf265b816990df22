// Ragdoll people on the real content: a human on the street walks, turns at walls,
// refuses quick turns, bleeds at a limited rate, dies with any part and loses limbs on
// joint breaks; cages hold people until their building moves or they are hit; the seat
// watcher notices a moving chair; and every map's people stand clear of its blocks.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/GroundLayer.h"
#include "game/people/HumanCage.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"
#include "game/people/VehicleCage.h"
#include "game/skills/explosives/AtomBomb.h"
#include "templates_test_support.h"

namespace templates_test {
namespace {

constexpr float kStreet = -30.88f;
// The head is the human's own node, so people are placed by head height. The 0.05 is a small gap
// under the feet: -30.88 + 0.05 + 2.275 = -28.555.
constexpr float kStandY = kStreet + 0.05f + 2.275f;  // the head of a person standing on the street

// Loads the content once per suite and gives each test a fresh set of play pieces, which TearDown
// clears again. Tests place humans and walls under the map's LoadFromFile node, then advance the
// simulation with content->step or seconds.
class People : public ::testing::Test {
 protected:
  static inline ContentEngine* content = nullptr;
  MapManager* maps = nullptr;

  // The derived fixtures share this one static pointer. Setting it to null after the delete makes
  // the next suite's first SetUp build a new engine instead of using the deleted one.
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  void SetUp() override {
    if (!content) content = new ContentEngine();
    // A fixed seed makes the random outcomes, such as which torn limbs vanish and how long the
    // bleeding gap is, repeat from run to run.
    engine::random().seed(3);
    maps = content->buildPlayPieces();
    HumanControl::InitSkin();
  }
  void TearDown() override { content->scene().clear(); }

  float now() { return engine::time().now(); }
  // Converts to steps at 50 per second. The added half rounds to the nearest step, so 0.02 s gives
  // 1 step even if the product falls slightly below 1.
  void seconds(float s) { content->step(static_cast<int>(s * 50 + 0.5f)); }

  // The human is created inactive so that its direction and dontWalk are set before it is enabled.
  // Without a parent it goes under the map's node.
  HumanControl* human(float x, bool right, Node* parent = nullptr, float y = kStandY, bool dontWalk = false) {
    const Template* t = Template::load("Human/HumanBase");
    EXPECT_NE(t, nullptr);
    Node* n = instantiate(t, {x, y}, 0, parent ? parent : maps->LoadFromFile.get(), Activation::Inactive);
    auto* h = n->getComponent<HumanControl>();
    h->isMoveToRight = right;
    h->dontWalk = dontWalk;
    n->setActive(true);
    return h;
  }
  // A static wall of `layer` standing on the street, centred at x.
  Node* wall(float x, const char* layer = "building1", float w = 0.6f, float h = 6, float y = kStreet + 3) {
    Node* n = content->scene().createNode("Wall", maps->LoadFromFile.get());
    n->setLayer(Layers::nameToLayer(layer));
    n->setPosition(Vec2{x, y});
    n->addComponent<Body>()->setType(BodyType::Static);
    n->addComponent<BoxCollider>()->setSize({w, h});
    return n;
  }
  // Looks a part up by its node's name and gives null when there is none. The head is reached as
  // parts[0] in these tests.
  static HumanPart* part(HumanControl* h, const std::string& name) {
    for (HumanPart* p : h->parts)
      if (p->node()->name() == name) return p;
    return nullptr;
  }
  static float lowest(HumanControl* h) {
    float y = 1e9f;
    for (HumanPart* p : h->parts) y = std::min(y, p->node()->position2().y);
    return y;
  }
};

TEST_F(People, TemplateHasTheNamedPartsEachWithOneHinge) {
  HumanControl* h = human(0, true);
  content->step();
  // The 13 names listed below plus the head at parts[0].
  EXPECT_EQ(h->parts.size(), 14u);
  ASSERT_EQ(h->partsHj.size(), h->parts.size());
  // The two lists run in parallel: entry i of partsHj is the hinge on the node of part i.
  for (size_t i = 0; i < h->parts.size(); ++i) EXPECT_EQ(h->partsHj[i]->node(), h->parts[i]->node());
  for (const char* n : {"Up_Body", "Mid_Body", "Low_Body", "Up_Leg1", "Up_Leg2", "Mid_leg1", "Mid_leg2", "Foot1", "Foot2",
                        "Up_Arm1", "Up_Arm2", "Low_Arm1", "Low_Arm2"})
    EXPECT_NE(part(h, n), nullptr) << n;
  for (auto* f : {h->head.get(), h->upLeg1.get(), h->upLeg2.get(), h->midLeg1.get(), h->midLeg2.get(), h->Foot1.get(),
                  h->Foot2.get()})
    EXPECT_NE(f, nullptr);
  EXPECT_GT(h->headForce.y, 0);
  // Every part wears the same skin.
  const Sprite* head = h->parts[0]->GetMainSprite()->sprite();
  ASSERT_NE(head, nullptr);
  const auto& heads = (*HumanControl::skin)[HumanPart::BodyType::head];
  // When the sprite is not in the list, find returns the end and k equals the list's size, which
  // the next assertion rejects before k is used as an index.
  size_t k = std::find(heads.begin(), heads.end(), head) - heads.begin();
  ASSERT_LT(k, heads.size());
  // The skin lists of the body parts share one index, so the foot has to wear entry k of its own
  // list.
  EXPECT_EQ(part(h, "Foot2")->GetMainSprite()->sprite(), (*HumanControl::skin)[HumanPart::BodyType::foot][k]);
}

TEST_F(People, SkinTableHasBothFamiliesInStepAndIsBuiltOnce) {
  auto* table = HumanControl::skin;
  ASSERT_NE(table, nullptr);
  const size_t skins = (*table)[HumanPart::BodyType::head].size();
  EXPECT_GE(skins, 6u);
  // Equal lengths are what allow one index to dress the whole body; a shorter list would be read
  // past its end.
  for (auto& [type, list] : *table) EXPECT_EQ(list.size(), skins);
  // rfind with position 0 can match only at the start, so a result of 0 means that the path begins
  // with this prefix.
  EXPECT_EQ((*table)[HumanPart::BodyType::head][0]->path.rfind("Texture/Human/EBot", 0), 0u);
  HumanControl::InitSkin();
  EXPECT_EQ(HumanControl::skin, table);
}

TEST_F(People, StandsUprightAndWalksItsWayOnTheStreetFor20Seconds) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "to the right" : "to the left");
    // Both walkers are made facing right. The left one starts at 20 and is turned by Flip, so this
    // also covers walking in a mirrored body.
    HumanControl* h = human(right ? -20.f : 20.f, true);
    content->step();
    if (!right) h->Flip();  // a left walker is a turned-round human
    const float x0 = h->node()->position2().x;
    seconds(20);
    EXPECT_FALSE(h->isDead);
    EXPECT_EQ(h->attachedParts(), 14);
    // The limit of 1.2 lies between a fallen head at about 0.3 and a standing one at about 2.3,
    // which leaves room for the bobbing of the gait.
    EXPECT_GT(h->node()->position2().y, kStreet + 1.2f) << "the head sank: it fell";  // lying, it is about 0.3 up
    const float dx = h->node()->position2().x - x0;
    EXPECT_GT(right ? dx : -dx, 2.0f) << "moved " << dx;
    h->node()->destroy();
    content->step();
  }
}

// The gait keeps the walker on the floor (no hopping), and a human that does not walk
// stands where it was put.
TEST_F(People, WalksWithoutHoppingAndAStanderStaysPut) {
  HumanControl* walker = human(-20, true);
  HumanControl* stander = human(20, true, nullptr, kStandY, true);
  seconds(2.5f);  // settled, walking
  ASSERT_TRUE(walker->walking());
  float lo = 1e9f, hi = -1e9f, footTop = -1e9f;
  int airborne = 0;
  const Vec2 s0 = stander->node()->position2();
  const float x0 = walker->node()->position2().x;
  // 500 steps are 10 s. The extremes are gathered at each step because a short hop between two
  // samples would otherwise go unseen.
  for (int i = 0; i < 10 * 50; ++i) {
    content->step();
    const float y = walker->node()->position2().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    if (walker->inAir) ++airborne;
    for (const char* f : {"Foot1", "Foot2"}) footTop = std::max(footTop, part(walker, f)->node()->position2().y);
  }
  std::printf("walk: head %.3f..%.3f feet up to %.3f, %.2f u in 10 s, %d steps in the air; stander moved %.3f\n", lo, hi,
              footTop - kStreet, walker->node()->position2().x - x0, airborne, (stander->node()->position2() - s0).length());
  EXPECT_EQ(airborne, 0) << "both feet left the floor";
  EXPECT_LT(hi - lo, 0.3f) << "the head bobs between " << lo << " and " << hi;
  EXPECT_LT(footTop - kStreet, 0.6f) << "a foot rose " << footTop - kStreet << " over the floor: it hops";
  EXPECT_GT(walker->node()->position2().x - x0, 2.0f);
  const Vec2 drift = stander->node()->position2() - s0;
  // Divided by the 10 s this is a speed, so the stander may shift by less than half a unit over
  // the whole time.
  EXPECT_LT(std::abs(drift.x) / 10, 0.05f) << "the stander drifted " << drift.x << " in 10 s";
  EXPECT_GT(stander->node()->position2().y, kStreet + 1.8f) << "the stander fell";
}

TEST_F(People, TurnsAtAWallAndOnlyAfterTheGuards) {
  HumanControl* h = human(0, true);
  wall(3);
  seconds(6);
  EXPECT_FALSE(h->isMoveToRight) << "walked into the wall without turning";
  EXPECT_LT(h->node()->localScale().x, 0);

  // Guards: 1.75 s between turns, 3 s after a hit.
  const bool dir = h->isMoveToRight;
  // One second since the last turn is less than 1.75, so the turn is refused.
  h->lastTimeFlip = now() - 1.0f;
  h->Flip();
  EXPECT_EQ(h->isMoveToRight, dir);
  // Two seconds satisfy the gap between turns, so the refusal that follows can come only from the
  // hit 2 s ago, which is less than 3. No step runs in between, so moving the hit to 3.1 s ago is
  // all it takes for the turn to go through.
  h->lastTimeFlip = now() - 2.0f;
  h->lastTimeGetDame = now() - 2.0f;
  h->Flip();
  EXPECT_EQ(h->isMoveToRight, dir);
  h->lastTimeGetDame = now() - 3.1f;
  h->Flip();
  EXPECT_NE(h->isMoveToRight, dir);
}

TEST_F(People, TurningMirrorsJointLimitsAndKeepsTheBodyWhole) {
  HumanControl* h = human(0, true);
  seconds(1);
  HumanPart* knee = part(h, "Mid_leg1");
  const float lo = knee->hj2->lowerAngle(), hi = knee->hj2->upperAngle();
  h->Flip();
  // Each limit is negated in place and the two are not swapped: limits of 0 and 90 would read 0
  // and -90. Code that expects the lower angle to be the smaller number must allow for this on a
  // turned human.
  EXPECT_FLOAT_EQ(knee->hj2->lowerAngle(), -lo);
  EXPECT_FLOAT_EQ(knee->hj2->upperAngle(), -hi);
  seconds(2);
  EXPECT_FALSE(h->isDead);
  EXPECT_EQ(h->attachedParts(), 14);
}

TEST_F(People, AnyDestroyedPartKillsTheHumanForGood) {
  HumanControl* h = human(0, true);
  seconds(3);
  HumanPart* arm = part(h, "Low_Arm2");
  // Damage equal to the full health of a single arm part is enough: the part dies, its hinge lets
  // go and the whole human dies with it, all within this call.
  arm->Damage(arm->maxHealth);
  EXPECT_TRUE(h->isDead);
  EXPECT_TRUE(arm->IsDead());
  EXPECT_FALSE(arm->hj2->enabled()) << "the dead part comes loose";
  EXPECT_FALSE(h->walking());
  // The constant forces that hold a living human up must be cleared at death, or the body would go
  // on being pushed about.
  for (auto* f : {h->head.get(), h->Foot1.get(), h->upLeg1.get()}) {
    EXPECT_EQ(f->force(), Vec2(0, 0));
    EXPECT_EQ(f->torque(), 0);
  }
  // Gives the gait time to start again by itself, which a death must prevent.
  seconds(3);
  EXPECT_FALSE(h->walking()) << "a dead human walks again";
  // Refused: teleporting the dead.
  const Vec2 at = h->node()->position2();
  h->parts[0]->ITeleport({50, 0});
  EXPECT_EQ(h->node()->position2(), at);
}

TEST_F(People, FireHurtsEightfoldAndBurnsAPartToDeath) {
  HumanControl* h = human(0, true);
  content->step();
  HumanPart* head = h->parts[0];
  // Eight times 20 is 160, which empties the health of an unhurt head in one call. The head is a
  // part like the others here, so the human dies.
  head->IDamageByFire(20);
  EXPECT_FLOAT_EQ(head->health(), 0);
  EXPECT_TRUE(h->isDead);
}

TEST_F(People, TornJointsKillAndLimbsVanishHalfTheTimeButNeverTheHead) {
  int vanished = 0, kept = 0;
  // Eight humans stand 6 units apart, with a foot torn off the even ones and an arm off the odd
  // ones. At even chances all eight limbs would share one fate in 1 of 128 runs; the fixed seed
  // keeps the result from changing between runs.
  for (int i = 0; i < 8; ++i) {
    HumanControl* h = human(i * 6.f, true);
    content->step();
    HumanPart* limb = part(h, i % 2 ? "Low_Arm1" : "Foot2");
    // With so small a break force the ordinary load of the body tears the hinge within a few
    // steps, so no blow is needed.
    limb->hj2->setBreakForce(0.001f);
    h->parts[0]->hj2->setBreakForce(0.001f);  // the head's own neck hinge
    seconds(0.2f);
    EXPECT_TRUE(h->isDead);
    EXPECT_TRUE(h->parts[0]->node()->activeSelf()) << "the head vanished";
    (limb->node()->activeSelf() ? kept : vanished)++;
  }
  EXPECT_GT(vanished, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(People, BleedsAtMostOncePerRandomGapOfUpToFourSeconds) {
  HumanControl* h = human(0, true);
  seconds(4.2f);  // past the longest gap since the clock's start
  HumanPart* body = part(h, "Mid_Body");
  body->Damage(1);
  const float first = h->lastTimeCreateBloodEffect;
  EXPECT_NEAR(first, now(), 1e-4);
  // The same hit also sets the time that Flip reads for its 3 s guard.
  EXPECT_NEAR(h->lastTimeGetDame, now(), 1e-4);
  seconds(0.02f);
  for (int i = 0; i < 5; ++i) body->Damage(1);  // r is 0 only rarely: held back
  EXPECT_LT(h->lastTimeCreateBloodEffect - first, 0.05f);
  // With the 0.02 s above, 4.12 s have passed since the first bleeding, more than the longest gap,
  // so the next hit must bleed whatever gap was drawn.
  seconds(4.1f);
  body->Damage(1);
  EXPECT_GT(h->lastTimeCreateBloodEffect, first + 4);
}

TEST_F(People, TeleportMovesTheWholeBodyOncePerTwentiethOfASecond) {
  HumanControl* h = human(0, true);
  content->step();
  // Teleporting any one part moves the whole person, and the given point is where the head ends
  // up, not the foot.
  part(h, "Foot1")->ITeleport({10, 0});
  EXPECT_EQ(h->node()->position2(), Vec2(10, 0));
  // No time has passed since the first teleport, so this one is refused. The 0.1 s that follow
  // exceed the limit of 0.05 s.
  part(h, "Foot1")->ITeleport({20, 0});
  EXPECT_EQ(h->node()->position2(), Vec2(10, 0));
  seconds(0.1f);
  part(h, "Foot1")->ITeleport({20, 0});
  EXPECT_EQ(h->node()->position2(), Vec2(20, 0));
}

// People far outside the game camera's view doze: gait stopped, forces off, bodies
// asleep in their standing pose; the view coming near or any disturbance wakes them.
class Dozing : public People {
 protected:
  Camera* cam = nullptr;

  void SetUp() override {
    People::SetUp();
    Node* n = content->scene().createNode("TestCamera");
    cam = n->addComponent<Camera>();
    cam->setScreenSize({1820, 1080});
    // The size is half the view's height, so the view is 20 high and 10 * 1820 / 1080 = 16.85
    // units wide to each side of the camera.
    cam->orthographicSize = 10;
    CameraManager::mainCam = cam;
    // Starts with the view 200 units away, so that people placed near x = 0 are far outside it.
    look(200);
  }
  void TearDown() override {
    // Cleared before the base TearDown empties the scene, so that the static does not outlive the
    // camera it refers to.
    CameraManager::mainCam = nullptr;
    People::TearDown();
  }
  void look(float x) { cam->node()->setPosition(Vec2{x, kStreet + 8}); }
  static bool allAsleep(HumanControl* h) {
    for (Body* b : h->partsRb2)
      if (b->isAwake()) return false;
    return true;
  }
};

TEST_F(Dozing, AFarWalkerStopsAndSleepsStandingUntilTheViewComesNear) {
  HumanControl* h = human(0, true);
  seconds(0.5f);
  EXPECT_FALSE(h->isDozing) << "dozed before a second on its feet";
  seconds(2.5f);
  ASSERT_TRUE(h->isDozing);
  EXPECT_FALSE(h->walking());
  EXPECT_TRUE(allAsleep(h)) << "its forces or its weight keep it awake";
  // Sleep depends on this: a constant force that stayed enabled on the head would keep the body
  // awake.
  EXPECT_FALSE(h->head->isActiveAndEnabled());
  const float headY = h->node()->position2().y, x0 = h->node()->position2().x;
  seconds(5);
  EXPECT_TRUE(allAsleep(h));
  // Compared with the height when it fell asleep, since a body that slowly sinks could still
  // report being asleep at the end.
  EXPECT_NEAR(h->node()->position2().y, headY, 0.01f) << "the sleeper sagged";
  EXPECT_GT(headY, kStreet + 1.8f) << "it dozes standing";

  // The left edge is at 30 - 16.85 = 13.15, so the human near 0 is still out of sight when it is
  // woken. It is up and walking before the player can see it.
  look(30);  // the view's left edge is 13 units off: inside the margin of half a view
  content->step();
  EXPECT_FALSE(h->isDozing);
  EXPECT_TRUE(h->head->isActiveAndEnabled());
  seconds(12);
  EXPECT_FALSE(h->isDozing);
  EXPECT_TRUE(h->walking());
  EXPECT_GT(h->node()->position2().y, kStreet + 1.2f) << "woken, it fell";
  EXPECT_GT(h->node()->position2().x - x0, 1.0f) << "woken, it does not walk on";
}

// Each case puts a human on its own raised floor, waits until it dozes, disturbs it and expects it
// awake within half a second. The fire and the lost floor are not followed by a walking check, as
// neither leaves the human in a state to walk on.
TEST_F(Dozing, AnyDisturbanceWakesItAndItWalksOn) {
  struct Case {
    const char* what;
    bool walksOn;
    std::function<void(HumanControl*, std::vector<Ref<Node>>& made)> disturb;
  };
  // Nodes that a case creates go into made, so the loop can remove them afterwards. The floor must
  // stay the first entry, because the last case destroys made.front().
  const Case cases[] = {
      {"a blast's push on a foot", true, [](HumanControl* h, auto&) { part(h, "Foot2")->rb2->addImpulse({3, 4}); }},
      {"a blast nearby that hurts nobody", true,
       [this](HumanControl* h, auto& made) {
         Node* bomb = content->scene().createNode("bomb");
         made.emplace_back(bomb);
         bomb->addComponent<AtomBomb>()->IExplodePhysics(h->node()->position2() + Vec2{3, 0}, 5, 4, 0, {0, 0});
       }},
      {"a hit", true, [](HumanControl* h, auto&) { part(h, "Mid_Body")->Damage(1); }},
      {"a block dropped on its head", true,
       [this](HumanControl* h, auto& made) {
         // A box of 1 by 1 centred one unit above the head. It is made static by wall and turned
         // dynamic so that it falls.
         Node* n = wall(h->node()->position2().x, "building1", 1, 1, h->node()->position2().y + 1);
         n->getComponent<Body>()->setType(BodyType::Dynamic);
         made.emplace_back(n);
       }},
      {"fire", false, [](HumanControl* h, auto&) { part(h, "Up_Arm1")->IDamageByFire(0.01f); }},
      {"its floor taken away", false, [](HumanControl*, auto& made) { made.front()->destroy(); }},
  };
  // The floor is 4 units above the street so that taking it away leaves the human in the air. Its
  // box is 0.4 high, hence the centre 0.2 below the top.
  constexpr float kFloorTop = kStreet + 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ref<Node>> made{wall(0, "building1", 12, 0.4f, kFloorTop - 0.2f)};
    HumanControl* h = human(0, true, nullptr, kFloorTop + 0.05f + 2.275f);
    made.emplace_back(h->node());
    seconds(3);
    ASSERT_TRUE(h->isDozing);
    ASSERT_TRUE(h->asleep());
    c.disturb(h, made);
    seconds(0.5f);
    EXPECT_FALSE(h->isDozing);
    EXPECT_TRUE(h->head->isActiveAndEnabled());
    if (c.walksOn) {
      // The view has to be over the human for the walking check, as it would otherwise doze off
      // again. It goes back to 200 so that the next case can start with a doze.
      look(0);
      seconds(3);
      EXPECT_TRUE(h->walking());
      look(200);
    }
    // The references are tested because a case may already have destroyed its node, as the floor
    // case does.
    for (Ref<Node>& n : made)
      if (n && !n->destroying()) n->destroy();
    content->step();
  }
}

TEST_F(Dozing, PeopleInViewNeverDoze) {
  look(0);
  HumanControl* walker = human(-3, true);
  HumanControl* stander = human(3, false);
  stander->dontWalk = true;
  // Checked at every one of the 400 steps, since a doze that ended before the last step would be
  // missed by a single check.
  for (int i = 0; i < 8 * 50; ++i) {
    content->step();
    ASSERT_FALSE(walker->isDozing || stander->isDozing) << "at step " << i;
  }
  EXPECT_TRUE(walker->walking());
}

// A cage in a room: its wall box overlaps the `block` (asleep) or stands free.
struct Cage {
  HumanCage* cage;
  HumanControl* human;
};

class Cages : public People {
 protected:
  // Everything is built under an inactive root, so neither the cage nor the human starts until
  // open. The wall's width decides the contact: at x = 0 a width of 10 reaches from -5 to 5 and
  // overlaps a block at 4, while a width of 1 ends at 0.5.
  Cage cage(float x, bool touchingBlock) {
    Node* root = content->scene().createNode("Cage", maps->LoadFromFile.get());
    root->setActive(false);
    Node* holder = content->scene().createNode("HumanHolder", root);
    Node* wallNode = content->scene().createNode("wallOfCage", root);
    wallNode->setLayer(Layers::nameToLayer("humanCage"));
    wallNode->setPosition(Vec2{x, kStreet + 2});
    wallNode->addComponent<Body>()->setType(BodyType::Static);
    wallNode->addComponent<BoxCollider>()->setSize({touchingBlock ? 10.f : 1.f, 0.2f});
    auto* c = root->addComponent<HumanCage>();
    HumanControl* h = human(x, true, holder);
    return {c, h};
  }
  Body* block(float x) {
    Node* n = wall(x, "building1", 1, 1, kStreet + 2);
    auto* b = n->getComponent<Body>();
    b->setType(BodyType::Dynamic);
    // Without gravity the block hangs at the height of the cage's wall, so it moves only when a
    // test moves it.
    b->setGravityScale(0);
    return b;
  }
  void open(Cage& c) { c.cage->node()->setActive(true); }
};

TEST_F(Cages, HoldPeopleOnTheirLayerUntilTheBuildingMoves) {
  Body* b = block(4);
  b->sleep();
  Cage c = cage(0, true);
  open(c);
  // Put to sleep again after opening, so that the watch begins with a still block whatever the
  // activation did to it.
  b->sleep();
  EXPECT_TRUE(c.human->isInCage);
  EXPECT_EQ(c.human->parts[3]->node()->layer(), Layers::nameToLayer("humanInCage"));
  ASSERT_TRUE(c.cage->wallOfCage->activeSelf());
  seconds(3);
  EXPECT_TRUE(c.human->isInCage) << "released while the block slept";
  // Waking alone could fade back into sleep, so the block also gets a speed that keeps it moving
  // while the watch looks.
  b->wakeUp();
  b->setVelocity({0, 1});
  seconds(0.02f);
  ASSERT_TRUE(b->isAwake());
  seconds(1.5f);
  EXPECT_FALSE(c.human->isInCage);
  EXPECT_EQ(c.human->parts[3]->node()->layer(), Layers::nameToLayer("human"));
  EXPECT_FALSE(c.cage->wallOfCage->activeSelf()) << "a release by the watch hides the wall";
}

TEST_F(Cages, AHitFreesThePersonAndHidesTheWall) {
  Body* b = block(4);
  Cage c = cage(0, true);
  open(c);
  b->sleep();
  seconds(0.5f);
  // The release happens inside the damage call: no step runs before the checks, unlike the release
  // by the watch, which takes time to notice.
  c.human->parts[2]->Damage(1);
  EXPECT_FALSE(c.human->isInCage);
  EXPECT_EQ(c.human->parts[0]->node()->layer(), Layers::nameToLayer("human"));
  EXPECT_FALSE(c.cage->wallOfCage->activeSelf());
}

TEST_F(Cages, AFreeStandingCageOpensAtOnceButKeepsItsPeopleCaged) {
  Cage c = cage(0, false);
  open(c);
  // With no block to watch, the wall is hidden and no watch starts, yet the person keeps its caged
  // state.
  EXPECT_FALSE(c.cage->wallOfCage->activeSelf());
  EXPECT_FALSE(c.cage->watching());
  EXPECT_TRUE(c.human->isInCage);
}

TEST_F(Cages, TheWatchEndsQuietlyWhenItsBlockIsGone) {
  Body* b = block(4);
  Cage c = cage(0, true);
  open(c);
  // A destroyed block must not be read as a moving one: the watch stops, the person stays caged
  // and the wall stays up.
  b->node()->destroy();
  seconds(2);
  EXPECT_TRUE(c.human->isInCage);
  EXPECT_TRUE(c.cage->wallOfCage->activeSelf());
}

// A person on a chair sits weightless and still until its chair moves or is gone, or it
// is hit or pushed; then it has its weight back, stands up and walks.
TEST_F(Cages, TheSeatHoldsItsPersonUntilTheChairMovesOrThePersonIsDisturbed) {
  struct Case {
    const char* what;
    std::function<void(Body* chair, HumanControl* h)> disturb;
  };
  const Case cases[] = {
      {"the chair moves", [](Body* c, HumanControl*) { c->wakeUp(); c->setVelocity({0, 2}); }},
      {"the chair is gone", [](Body* c, HumanControl*) { c->node()->destroy(); }},
      {"a hit", [](Body*, HumanControl* h) { h->parts[2]->Damage(1); }},
      {"a push", [](Body*, HumanControl* h) { h->partsRb2[3]->wakeUp(); h->partsRb2[3]->setVelocity({3, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The chair spans 1.1 to 2.1, so it is close enough for the seat to find but does not hold the
    // sitter up by contact.
    Node* chair = wall(1.6f, "decorate", 1, 1, kStreet + 0.5f);  // near, not touching
    auto* chairBody = chair->getComponent<Body>();
    chairBody->setType(BodyType::Dynamic);
    Node* seat = content->scene().createNode("Seat", maps->LoadFromFile.get());
    seat->setActive(false);
    HumanControl* h = human(0, true, seat, kStandY + 0.5f, true);
    h->node()->setName("Human");
    auto* watcher = seat->addComponent<HumanInChair>();
    seat->setActive(true);
    // Building the scene may leave the chair awake, and an awake chair could be taken for a moving
    // one, so it is put to sleep before the first step.
    chairBody->sleep();
    ASSERT_EQ(watcher->chairRb2.get(), chairBody);
    content->step();
    ASSERT_TRUE(h->isSeated);
    HumanPart* thigh = part(h, "Up_Leg1");
    const Vec2 at = h->node()->position2();
    seconds(2);
    EXPECT_TRUE(h->isSeated);
    // The absolute value is used because the sign of the angle depends on the way the person
    // faces.
    EXPECT_NEAR(std::abs(thigh->hj2->jointAngle()), 90, 5) << "the thighs are not forward";
    EXPECT_TRUE(h->asleep()) << "a seated person keeps itself awake";
    EXPECT_NEAR((h->node()->position2() - at).length(), 0, 0.01f) << "the sitter drifted";
    c.disturb(chairBody, h);
    seconds(0.3f);
    EXPECT_FALSE(h->isSeated);
    EXPECT_GT(h->partsRb2[0]->gravityScale(), 0) << "freed, it is still weightless";
    // Being freed is quick, but standing up and starting to walk takes several seconds, so the
    // pose is checked separately from the release.
    seconds(6);
    EXPECT_LT(std::abs(thigh->hj2->jointAngle()), 40) << "freed, it did not get up";
    EXPECT_GT(h->node()->position2().y, kStreet + 1.8f) << "freed, it did not stand up";
    EXPECT_TRUE(h->walking() || h->isDead);
    // Each case leaves a chair, a seat and a person behind. Clearing the scene also removes the
    // play pieces, so maps must be fetched again before the next case uses it.
    content->scene().clear();
    maps = content->buildPlayPieces();
  }
}

// The cages placed in a map's rooms and decks: their people stand on the cage's own floor,
// so that walking inside does not wake the building; street walkers brushing the facade
// do not count as the building moving. A blast frees them.
TEST_F(Cages, CagedPeopleOfAMapStayCagedWhileItIdlesAndABlastFreesThem) {
  maps->LoadBuiltInMap(14);  // map 15
  content->step();
  std::vector<HumanCage*> cages;
  maps->LoadFromFile->getComponentsInChildren(cages);
  ASSERT_GE(cages.size(), 3u);
  for (HumanCage* c : cages) {
    // A cage without people or without a watched block would pass the idle checks below without
    // testing anything.
    ASSERT_FALSE(c->humanControl.empty());
    ASSERT_FALSE(c->blockOverFloorCageRb2.empty()) << c->node()->name() << " watches nothing";
  }
  std::vector<VehicleCage*> garages;
  maps->LoadFromFile->getComponentsInChildren(garages);
  ASSERT_FALSE(garages.empty());
  seconds(10);
  for (HumanCage* c : cages) {
    EXPECT_TRUE(c->wallOfCage->activeSelf()) << c->node()->name() << " opened on an idle map";
    for (HumanControl* h : c->humanControl) EXPECT_TRUE(h->isInCage) << h->node()->name();
  }
  for (VehicleCage* g : garages) {
    EXPECT_FALSE(g->blocksAroundCage.empty()) << g->node()->name() << " watches nothing";
    EXPECT_FALSE(g->released) << g->node()->name() << " let its car go on an idle map";
  }
  HumanCage* blasted = cages[0];
  Node* bombNode = content->scene().createNode("bomb");
  const Vec2 at = blasted->humanControl[0]->node()->position2() + Vec2{0, 3};
  bombNode->addComponent<AtomBomb>()->IExplodePhysics(at, 8, 40, 12, {20, 30});
  seconds(2);
  EXPECT_FALSE(blasted->wallOfCage->activeSelf());
  // Only the living must be out: a person killed by the blast may keep its caged flag.
  for (HumanControl* h : blasted->humanControl) EXPECT_FALSE(h->isInCage && !h->isDead) << h->node()->name();
  // Relies on the last cage found lying far from the first. A change to the map's layout or order
  // can break this without any fault in the cages.
  EXPECT_TRUE(cages.back()->wallOfCage->activeSelf()) << "a cage far from the blast opened";
}

// The seats placed on a map's ground-floor chairs: their people sit asleep with their
// chairs while the map idles, and a blast frees those near it.
TEST_F(Cages, SeatedPeopleOfAMapSitStillWhileItIdlesAndABlastFreesThem) {
  maps->LoadBuiltInMap(2);  // map 3
  content->step();
  std::vector<HumanInChair*> seats;
  maps->LoadFromFile->getComponentsInChildren(seats);
  // At least two are needed, so that the seat under the blast and the one expected to stay calm
  // are different.
  ASSERT_GE(seats.size(), 2u);
  seconds(10);
  for (HumanInChair* s : seats) {
    ASSERT_TRUE(s->chairRb2) << s->node()->name() << " found no chair";
    EXPECT_TRUE(s->human->isSeated) << s->node()->name() << " got up on an idle map";
    EXPECT_TRUE(s->human->asleep()) << s->node()->name();
    EXPECT_FALSE(s->chairRb2->isAwake()) << s->node()->name() << "'s chair is kept awake";
  }
  // Sorted by x so that the first and last seats are the two farthest apart, whatever order the
  // map lists them in.
  std::sort(seats.begin(), seats.end(), [](HumanInChair* a, HumanInChair* b) {
    return a->node()->position2().x < b->node()->position2().x;
  });
  HumanInChair* near = seats.front();
  Node* bombNode = content->scene().createNode("bomb");
  bombNode->addComponent<AtomBomb>()->IExplodePhysics(near->node()->position2() + Vec2{0, 3}, 8, 40, 12, {20, 30});
  seconds(2);
  EXPECT_FALSE(near->human->isSeated);
  EXPECT_GT(near->human->partsRb2[0]->gravityScale(), 0);
  EXPECT_TRUE(seats.back()->human->isSeated) << "a seat far from the blast let its person go";
}

// Every map's people stand clear of its blocks at load, and after 5 s nobody has
// dropped through the floor they stood on.
class MapPeople : public People, public ::testing::WithParamInterface<int> {};

TEST_P(MapPeople, StandClearOfBlocksAndStayOnTheirFloors) {
  // The parameter is the map number from 1, while the loader counts from 0.
  maps->LoadBuiltInMap(GetParam() - 1);
  content->step();
  std::vector<HumanControl*> people;
  maps->LoadFromFile->getComponentsInChildren(people);
  ASSERT_GE(people.size(), 10u);
  static const int32_t blocks = Layers::mask({"building1", "building2", "decorate", "vehicle"});
  std::vector<float> floorOf;
  for (HumanControl* h : people) {
    // A failure is added for each overlap instead of stopping at the first, so one run names every
    // part and block that needs moving.
    for (HumanPart* p : h->parts)
      for (Collider* c : content->engine().physics().overlapColliderAll(*p->cl2, blocks, false))
        ADD_FAILURE() << h->node()->name() << "'s " << p->node()->name() << " overlaps " << c->node()->name();
    // Takes off the 0.05 gap and the 2.275 of head height, so a head at kStandY gives back
    // kStreet.
    floorOf.push_back(h->node()->position2().y - 2.325f);
  }
  seconds(5);
  // A person counts as fallen when its lowest part is more than 1 unit under its floor. One in
  // eight may fall, rounded down: 1 of 10 people, 5 of 40.
  int fell = 0;
  for (size_t i = 0; i < people.size(); ++i)
    if (lowest(people[i]) < floorOf[i] - 1.0f) ++fell;
  // A walker may step off a roof's edge; falling through floors would drop many.
  EXPECT_LE(fell, static_cast<int>(people.size()) / 8) << fell << " of " << people.size() << " fell below their floor";
}

// Range leaves out its end, so the maps are 1 to 20, and each test is named after its map.
INSTANTIATE_TEST_SUITE_P(BuiltInMaps, MapPeople, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& i) { return "map" + std::to_string(i.param); });

}  // namespace
}  // namespace templates_test
