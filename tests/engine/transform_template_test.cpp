// Transforms (mirroring, world setters, points) and templates (fields, references,
// error reports, copies of live nodes).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

struct Gun : Component {
  float power = 1;
  int shots = 0;
  std::string label;
  Color tint;
  Ref<Node> barrel;
  std::vector<float> spread;
  std::function<void()> runtimeHandler;  // not a field: never copied
  bool createdWithBarrel = false;
  // Samples the reference at the moment of creation; looking at barrel after instantiate()
  // returned could not tell whether it was resolved before or after this step.
  void onCreate() override { createdWithBarrel = barrel.alive() && barrel->isDescendantOf(node()); }
};

struct TemplateFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  std::vector<std::string> errors;
  // Registered once for the suite, before its first test, because Template::parse needs "TestGun"
  // and its field names to be known.
  static void SetUpTestSuite() {
    registerComponent<Gun>("TestGun", [](FieldTable<Gun>& f) {
      f.add("power", &Gun::power).add("shots", &Gun::shots).add("label", &Gun::label);
      f.add("tint", &Gun::tint).add("barrel", &Gun::barrel).add("spread", &Gun::spread);
    });
  }
  void SetUp() override {
    setLogSink([this](LogLevel l, const std::string& s) {
      if (l == LogLevel::Error) errors.push_back(s);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    setLogSink({});
    scene.clear();
  }
};

const char* kGun = R"({"name": "Tank", "rotation": 10, "scale": [2, 2],
  "components": [{"type": "TestGun", "power": 3.5, "shots": 2, "label": "x", "tint": "#575757",
                  "barrel": "Turret/Barrel", "spread": [1, 2]}],
  "children": [{"name": "Turret", "position": [1, 0], "children": [{"name": "Barrel", "active": false}]}]})";

}  // namespace

TEST(Transform, MirroredParentReversesLocalRotationButNotAxes) {
  Scene scene;
  Node* truck = scene.createNode("truck");
  truck->setLocalScale(Vec3(-1, 1, 1));
  Node* launcher = scene.createNode("launcher", truck);
  launcher->setLocalRotation(30);
  // An x scale of -1 flips the sense of turning: local +30 reads as world -30.
  EXPECT_NEAR(launcher->rotation(), -30, kEps);
  // right() follows the world rotation without the mirror: its x is cos(-30°) = 0.866, where a
  // mirrored axis would give -0.866.
  EXPECT_NEAR(launcher->right().x, std::cos(-30 * kDeg2Rad), kEps);
  // A world rotation set under a mirror is what is read back.
  launcher->setRotation(200);
  EXPECT_NEAR(launcher->rotation(), 200, kEps);
  // A child placed at local +x lies to the left of a mirrored parent.
  Node* tip = scene.createNode("tip", truck);
  tip->setLocalPosition(Vec2{2, 0});
  EXPECT_NEAR(tip->position2().x, -2, kEps);
  EXPECT_TRUE(tip->mirrored());
}

TEST(Transform, WorldSettersAndPointConversionsRoundTrip) {
  Scene scene;
  Node* parent = scene.createNode("p");
  parent->setLocalPosition(Vec3(3, 4, 1));
  parent->setLocalRotation(90);
  // Rotation plus uneven scale makes the world setter undo both, in the right order. World (10,
  // -2) is (7, -6) from the parent; turned back by 90 degrees that is (-6, -7), and divided by the
  // scale it becomes the local position (-3, -14).
  parent->setLocalScale(Vec3(2, 0.5f, 1));
  Node* child = scene.createNode("c", parent);
  child->setPosition(Vec3(10, -2, 0.5f));
  child->setRotation(45);
  EXPECT_NEAR(child->position().x, 10, kEps);
  EXPECT_NEAR(child->position().y, -2, kEps);
  EXPECT_NEAR(child->position().z, 0.5f, kEps);
  EXPECT_NEAR(child->rotation(), 45, kEps);
  // Scale, rotation, then offset: (1, 1) becomes (2, 0.5), then (-0.5, 2), then (2.5, 6).
  Vec2 w = parent->transformPoint({1, 1});
  Vec2 back = parent->inverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1, kEps);
  EXPECT_NEAR(back.y, 1, kEps);
  // Re-parenting keeps the world pose.
  child->setParent(nullptr);
  EXPECT_NEAR(child->position().x, 10, kEps);
  EXPECT_NEAR(child->rotation(), 45, kEps);
}

TEST_F(TemplateFixture, FieldsAndInTemplateReferencesAreCopied) {
  auto t = Template::parse(kGun, "test:gun");
  ASSERT_TRUE(t);
  Node* parent = scene.createNode("holder");
  // The given pose replaces the authored one: a turns to 30, while b, made without a pose, keeps
  // the template's 10.
  Node* a = instantiate(t.get(), Vec2{5, 6}, 30, parent);
  Node* b = instantiate(t.get(), parent);
  Gun* ga = a->getComponent<Gun>();
  ASSERT_TRUE(ga);
  EXPECT_FLOAT_EQ(ga->power, 3.5f);
  EXPECT_EQ(ga->shots, 2);
  EXPECT_NEAR(ga->tint.r, 0x57 / 255.0f, kEps);
  EXPECT_EQ(ga->spread.size(), 2u);
  EXPECT_TRUE(ga->createdWithBarrel) << "references resolve to the copy before its creation step";
  // Two copies of one template must not share a barrel; each reference points into its own copy.
  EXPECT_NE(ga->barrel.get(), b->getComponent<Gun>()->barrel.get());
  EXPECT_NEAR(a->position2().x, 5, kEps);
  EXPECT_NEAR(a->rotation(), 30, kEps);
  EXPECT_NEAR(b->rotation(), 10, kEps);
  EXPECT_FALSE(ga->barrel->activeSelf());
}

TEST_F(TemplateFixture, InactiveCopiesRunNoCreationStep) {
  auto t = Template::parse(kGun, "test:gun");
  Node* n = instantiate(t.get(), nullptr, Activation::Inactive);
  EXPECT_FALSE(n->getComponent<Gun>()->created());
  n->setActive(true);
  EXPECT_TRUE(n->getComponent<Gun>()->created());
}

TEST_F(TemplateFixture, LiveCopyTakesAuthoredFieldsButNotRuntimeHandlers) {
  auto t = Template::parse(kGun, "test:gun");
  Node* src = instantiate(t.get());
  Gun* g = src->getComponent<Gun>();
  // Changed after instantiation, so a copy showing 9 took the live value and not the 3.5 of the
  // template.
  g->power = 9;
  g->runtimeHandler = [] {};
  Node* copy = cloneNode(src, nullptr);
  Gun* cg = copy->getComponent<Gun>();
  EXPECT_FLOAT_EQ(cg->power, 9);
  EXPECT_FALSE(cg->runtimeHandler);
  EXPECT_TRUE(cg->barrel->isDescendantOf(copy));
}

TEST_F(TemplateFixture, BadTemplatesAreReportedWithFileAndField) {
  struct Case {
    const char* text;
    const char* mustMention;
  };
  // One case per kind of failure: unknown component type, unknown field, wrong value type,
  // unresolved node path, unknown layer and text that is not valid JSON.
  for (Case c : {Case{R"({"components": [{"type": "Nope"}]})", "Nope"},
                 Case{R"({"components": [{"type": "TestGun", "powr": 1}]})", "powr"},
                 Case{R"({"components": [{"type": "TestGun", "power": "high"}]})", "power"},
                 Case{R"({"components": [{"type": "TestGun", "barrel": "Missing"}]})", "Missing"},
                 Case{R"({"layer": "noSuchLayer"})", "layer"}, Case{R"({"name": )", "JSON"}}) {
    errors.clear();
    EXPECT_FALSE(Template::parse(c.text, "Blocks/Bad")) << c.text;
    // Exactly one error per bad template, with no follow-up reports; ASSERT because errors[0] is
    // read next.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].find("Blocks/Bad"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.mustMention), std::string::npos) << errors[0];
  }
}

TEST_F(TemplateFixture, MissingTemplateIsNoneWithoutError) {
  // A missing template is a normal answer, unlike a malformed one: null and no log entry, and
  // instantiate() passes the null on.
  EXPECT_EQ(Template::load("Does/Not/Exist"), nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(instantiate(nullptr), nullptr);
}

namespace {
// Counts pose notifications. It is registered with its node only while enabled, so adding it to an
// active node starts the watch.
struct PoseWatch : Component {
  int changes = 0;
  void onEnable() override { node()->watchPose(*this); }
  void onDisable() override { node()->unwatchPose(*this); }
  void onPoseChanged() override { ++changes; }
};
}  // namespace

// A move marks only watched subtrees at once; the rest see it when read. Both must hold
// through re-parenting, new watchers below an already moved node, and deep chains.
TEST(Transform, MovesReachUnwatchedChildrenWhenReadAndWatchersAtOnce) {
  Scene scene;
  Node* root = scene.createNode("root");
  Node* body = scene.createNode("body", root);
  Node* sprite = scene.createNode("sprite", body);
  Node* deep = scene.createNode("deep", sprite);
  deep->setLocalPosition({1, 0, 0});
  Node* other = scene.createNode("other");
  Node* watched = scene.createNode("watched", other);
  auto* w = watched->addComponent<PoseWatch>();
  // Flushes what the setup moved, then zeroes the count, so that later checks see only their own
  // move.
  scene.dispatchMovedNodes();
  w->changes = 0;

  root->setPosition({5, 0, 0});
  EXPECT_NEAR(deep->position().x, 6, kEps);
  body->setRotation(90);
  // The quarter turn swings deep's offset from (1, 0) to (0, 1), so it goes from (6, 0) to (5, 1).
  EXPECT_NEAR(deep->position().x, 5, kEps);
  EXPECT_NEAR(deep->position().y, 1, kEps);
  uint32_t v = deep->poseVersion();
  root->setPosition({0, 0, 0});
  // The version changes although deep's position was not read after the move, so comparing
  // versions is enough to notice a moved ancestor.
  EXPECT_NE(deep->poseVersion(), v);

  // The watched subtree moves under the moving chain: its watcher hears every move.
  watched->setParent(deep, false);
  scene.dispatchMovedNodes();
  w->changes = 0;
  body->setPosition({2, 0, 0});
  // Body, sprite, deep and watched all moved, but the count covers just the one watched node.
  EXPECT_EQ(scene.dispatchMovedNodes(), 1u);
  EXPECT_EQ(w->changes, 1);
  // And no longer once it left.
  watched->setParent(other, false);
  scene.dispatchMovedNodes();
  w->changes = 0;
  body->setPosition({3, 0, 0});
  EXPECT_EQ(scene.dispatchMovedNodes(), 0u);
  EXPECT_EQ(w->changes, 0);

  // A watcher added below a node already moved (and not read since) hears the next move.
  root->setPosition({1, 1, 0});
  auto* late = sprite->addComponent<PoseWatch>();
  scene.dispatchMovedNodes();
  late->changes = 0;
  root->setPosition({4, 1, 0});
  scene.dispatchMovedNodes();
  EXPECT_EQ(late->changes, 1);
  // root at 4 plus body's local 3, set while root was at 0, gives 7.
  EXPECT_NEAR(sprite->position().x, 7, kEps);
  scene.clear();
}
