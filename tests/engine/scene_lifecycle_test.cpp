// Lifecycle of nodes and components: creation under inactive parents, start timing,
// deferred destruction, liveness, re-parenting inside disable steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

// Points at the running fixture's log, so probes need no reference to the fixture; null between
// tests, when rec() drops its entries.
std::vector<std::string>* gLog = nullptr;

// Logs each lifecycle step as "tag:step" and then calls the matching hook. The entry comes first,
// so steps a hook triggers appear after the step that caused them.
struct Probe : Component {
  std::string tag = "p";
  std::function<void(Probe&)> onCreateHook, onStartHook, onDisableHook;
  void rec(const char* what) {
    if (gLog) gLog->push_back(tag + ":" + what);
  }
  void onCreate() override {
    rec("create");
    if (onCreateHook) onCreateHook(*this);
  }
  void onEnable() override { rec("enable"); }
  void onStart() override {
    rec("start");
    if (onStartHook) onStartHook(*this);
  }
  void onDisable() override {
    rec("disable");
    if (onDisableHook) onDisableHook(*this);
  }
  void onDestroy() override { rec("destroy"); }
};

struct Fixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  std::vector<std::string> log;
  void SetUp() override { gLog = &log; }
  void TearDown() override {
    // The scene goes first: nodes still alive may log their last steps, and gLog must still point
    // at a living vector then.
    scene.clear();
    gLog = nullptr;
  }
  // Adds a probe to an inactive node, so hooks can be set before its creation step;
  // `activate()` then switches the node on.
  Probe* probe(Node* n, const std::string& tag, bool activate = true) {
    // Reads the node's own flag, not the state in the hierarchy, so a node under an inactive
    // parent gets its own active flag back. With activate false the node stays off whatever it was
    // before.
    bool was = n->activeSelf();
    n->setActive(false);
    auto* p = n->addComponent<Probe>();
    p->tag = tag;
    if (activate) n->setActive(was);
    return p;
  }
};

}  // namespace

TEST_F(Fixture, InactiveParentHoldsBackCreationUntilActivated) {
  Node* holder = scene.createNode("holder");
  holder->setActive(false);
  Node* child = scene.createNode("block", holder);
  probe(child, "b");
  // The child's own flag is on again after probe(), so only the inactive parent is holding
  // creation back.
  EXPECT_TRUE(log.empty());
  holder->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:enable"}));
  scene.runStarts();
  EXPECT_EQ(log.back(), "b:start");
  holder->setActive(false);
  holder->setActive(true);
  // The second activation repeats enable but not create.
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:enable", "b:start", "b:disable", "b:enable"}));
}

TEST_F(Fixture, StartWaitsForTheStartPhaseAndForActivation) {
  Node* n = scene.createNode("n");
  Probe* p = probe(n, "n");
  // Activation has already run create and enable; start waits for runStarts().
  EXPECT_FALSE(p->started());
  n->setActive(false);
  scene.runStarts();
  EXPECT_FALSE(p->started()) << "inactive at the start phase: start waits";
  n->setActive(true);
  scene.runStarts();
  EXPECT_TRUE(p->started());
}

TEST_F(Fixture, DeactivatingFromStartLetsTheStepFinish) {
  Node* n = scene.createNode("mgr");
  bool ranAfter = false;
  Probe* p = probe(n, "m", false);
  n->setActive(true);
  // Setting the hook after activation is early enough, because start does not run before
  // runStarts().
  p->onStartHook = [&](Probe& self) {
    self.node()->setActive(false);
    ranAfter = true;
  };
  scene.runStarts();
  EXPECT_TRUE(ranAfter);
  EXPECT_FALSE(n->activeInHierarchy());
  // The disable step runs nested inside start, at the setActive(false) call, and is logged after
  // it because rec() precedes the hook.
  EXPECT_EQ(log, (std::vector<std::string>{"m:create", "m:enable", "m:start", "m:disable"}));
}

TEST_F(Fixture, DestructionIsDeferredToTheEndOfFrame) {
  Node* holder = scene.createNode("LoadFromFile");
  Node* a = scene.createNode("a", holder);
  Node* b = scene.createNode("b", holder);
  probe(a, "a");
  Ref<Node> ra(a);
  // Looping over children() while destroying them relies on the deferral: the list keeps both
  // entries until runDestroys().
  for (Node* c : holder->children()) c->destroy();
  EXPECT_EQ(holder->childCount(), 2u);
  EXPECT_EQ(holder->find("a"), a);
  // The reference stays alive as long as the node does and reports the loss afterwards, where a
  // raw pointer would dangle.
  EXPECT_TRUE(ra.alive());
  scene.runDestroys();
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_FALSE(ra.alive());
  // An active component is disabled before it is destroyed. Node b has no probe and so leaves no
  // entries.
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:destroy"}));
  (void)b;
}

TEST_F(Fixture, ComponentsNeverCreatedGetNoDestroyStep) {
  Node* n = scene.createNode("n");
  n->setActive(false);
  // probe() restores the inactive state it found, so the create step never runs and there is
  // nothing for destroy to undo.
  probe(n, "x");
  n->destroy();
  scene.runDestroys();
  EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, ReparentingOutOfTheSubtreeDuringDisableKeepsItActive) {
  Node* pool = scene.createNode("effectHolder");
  Node* block = scene.createNode("block");
  Node* flame = scene.createNode("flame", block);
  probe(flame, "flame");
  Probe* bp = probe(block, "block");
  // The hook sits on the parent, and moves the child away while the parent's subtree is being
  // switched off.
  bp->onDisableHook = [&](Probe&) { flame->setParent(pool); };
  // Drops the creation entries, so the count below covers only the deactivation.
  log.clear();
  block->setActive(false);
  EXPECT_EQ(flame->parent(), pool);
  EXPECT_TRUE(flame->activeInHierarchy());
  // The parent's own components are disabled before its children are visited; by then flame hangs
  // under the active pool and must be left alone.
  EXPECT_EQ(std::count(log.begin(), log.end(), "flame:disable"), 0);
}

TEST_F(Fixture, DuplicateDestroyInCreationStillDeferred) {
  Node* n = scene.createNode("AudioManager");
  Probe* p = probe(n, "dup", false);
  p->onCreateHook = [](Probe& self) { self.node()->destroy(); };
  n->setActive(true);
  // destroy() called inside the create step neither interrupts activation nor switches the node
  // off; the node goes at runDestroys().
  EXPECT_TRUE(n->activeInHierarchy());
  scene.runDestroys();
  EXPECT_EQ(scene.find("AudioManager"), nullptr);
}

TEST_F(Fixture, SceneLoadRunsAllCreationsThenAllStartsAndKeepsPersistentRoots) {
  Node* keep = scene.createNode("PoolManager");
  keep->setPersistent(true);
  scene.createNode("old");
  // Each probe() call switches its node back on, so create and enable of "one" are complete before
  // "two" exists.
  scene.registerScene("Play", [this](Scene& s) {
    probe(s.createNode("one"), "1");
    probe(s.createNode("two"), "2");
  });
  scene.loadScene("Play");
  EXPECT_TRUE(scene.applyPendingLoad());
  // The test never calls runStarts(): the start entries come from applying the load, after both
  // nodes are created.
  EXPECT_EQ(log, (std::vector<std::string>{"1:create", "1:enable", "2:create", "2:enable", "1:start", "2:start"}));
  EXPECT_NE(scene.find("PoolManager"), nullptr);
  EXPECT_EQ(scene.find("old"), nullptr);
  EXPECT_EQ(scene.activeSceneName(), "Play");
}

TEST_F(Fixture, FindIsBreadthFirstIncludingInactive) {
  Node* root = scene.createNode("root");
  // This "a" is two levels down and was created first, so a depth-first search in creation order
  // would find it before the shallower one.
  Node* deep = scene.createNode("a", scene.createNode("x", root));
  Node* shallowInactive = scene.createNode("a", root);
  shallowInactive->setActive(false);
  EXPECT_EQ(root->find("a"), shallowInactive);
  EXPECT_NE(deep, shallowInactive);
  // The search includes the node it starts from.
  EXPECT_EQ(root->find("root"), root);
}

// Components without a per-frame hook leave that phase; the others are called every frame.
struct Ticker : Component {
  int updates = 0, lateUpdates = 0;
  void onUpdate() override { ++updates; }
  void onLateUpdate() override { ++lateUpdates; }
};

TEST_F(Fixture, PerFrameHooksReachExactlyTheComponentsThatHaveThem) {
  Node* n = scene.createNode("n");
  auto* t = n->addComponent<Ticker>();
  n->addComponent<Probe>();  // no per-frame hooks
  scene.runStarts();
  // Leaves out runStarts(), so the test decides when newly enabled components get their start.
  auto frame = [&] {
    scene.runPhysicsSteps();
    scene.runUpdates();
    scene.runLateUpdates();
  };
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(t->updates, 3);
  EXPECT_EQ(t->lateUpdates, 3);
  // Off and on again: back in both phases, once per frame.
  n->setActive(false);
  // A frame with the node off adds nothing, so the single frame after reactivation brings the
  // totals from 3 to 4.
  frame();
  n->setActive(true);
  scene.runStarts();
  frame();
  EXPECT_EQ(t->updates, 4);
  EXPECT_EQ(t->lateUpdates, 4);
  // A component added during an update runs from its start on.
  Ticker* late = nullptr;
  struct Adder : Component {
    std::function<void()> fn;
    void onUpdate() override {
      if (fn) fn();
      // Clearing the function makes the addition happen once, although onUpdate() runs every
      // frame.
      fn = nullptr;
    }
  };
  auto* adder = n->addComponent<Adder>();
  adder->fn = [&] { late = n->addComponent<Ticker>(); };
  scene.runStarts();
  // The new Ticker is added in this frame's update phase but has not started, so it is not updated
  // yet.
  frame();
  scene.runStarts();
  frame();
  ASSERT_NE(late, nullptr);
  // Only the second frame counts for the late Ticker, while t goes from 4 to 6 over both.
  EXPECT_EQ(late->updates, 1);
  EXPECT_EQ(t->updates, 6);
}
