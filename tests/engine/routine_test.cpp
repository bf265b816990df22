// Timed routines: synchronous start, wait semantics, stopping, time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Component whose coroutines report progress only through steps, so a test can tell from the
// number alone how far each one got.
struct Runner : Component {
  int steps = 0;
  Routine waits(double seconds) {
    ++steps;
    co_await wait(seconds);
    ++steps;
  }
  Routine realtime(double seconds) {
    co_await waitRealtime(seconds);
    ++steps;
  }
  Routine framesLoop() {
    while (true) {
      // Counts before suspending, so the total is one for the synchronous start plus one per
      // resumption.
      ++steps;
      co_await nextFrame();
    }
  }
  Routine deactivateSelf() {
    ++steps;
    // Runs inside the routine being stopped, so its coroutine state has to survive until the next
    // suspension.
    node()->setActive(false);
    ++steps;  // the current resumption still finishes
    co_await nextFrame();
    ++steps;  // never reached
  }
  Routine inner() {
    co_await wait(0.1);
    ++steps;
  }
  Routine outer() {
    // inner() runs as a routine of its own; it adds 1 when its wait ends, then outer() adds 10,
    // which makes 11 only if both finish.
    RoutineHandle h = startRoutine(inner());
    co_await finished(h);
    steps += 10;
  }
};

struct RoutineFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  Runner* runner = nullptr;
  void SetUp() override {
    // The time scale outlives a fixture, and one test sets it to 0, so it is reset on both sides
    // of each test.
    time().setTimeScale(1);
    runner = scene.createNode("r")->addComponent<Runner>();
    scene.runStarts();
  }
  void TearDown() override {
    time().setTimeScale(1);
    // Clears the nodes while the scheduler still exists; as members, routines would be destroyed
    // before scene.
    scene.clear();
  }
  // Time advances first, so the waits checked by update() see the new frame's time.
  void frame(double dt = 1.0 / 60) {
    time().beginFrame(dt);
    routines.update();
  }
};

}  // namespace

TEST_F(RoutineFixture, WaitsByKind) {
  struct Case {
    const char* name;
    double seconds;
    int framesUntilDone;  // -1: never
  };
  const double inf = std::numeric_limits<double>::infinity();
  // At 1/60 s a frame, 0.09 s is not over after 5 frames (0.083 s) but is after 6 (0.1 s).
  for (Case c : {Case{"zero wait lasts one frame", 0.0, 1}, Case{"negative wait too", -1.0, 1},
                 Case{"0.09 s at 60 fps", 0.09, 6}, Case{"infinite never resumes", inf, -1}}) {
    runner->steps = 0;
    runner->startRoutine(runner->waits(c.seconds));
    EXPECT_EQ(runner->steps, 1) << c.name << ": runs synchronously to the first wait";
    int n = 0;
    // The cap of 100 frames ends the loop for the wait that never resumes.
    while (runner->steps < 2 && n < 100) {
      frame();
      ++n;
    }
    if (c.framesUntilDone < 0)
      EXPECT_EQ(runner->steps, 1) << c.name;
    else
      EXPECT_EQ(n, c.framesUntilDone) << c.name;
    runner->stopAllRoutines();
  }
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesGameTimeButNotRealTimeOrFrames) {
  time().setTimeScale(0);
  runner->startRoutine(runner->waits(0.05));
  Runner* other = scene.createNode("o")->addComponent<Runner>();
  other->startRoutine(other->realtime(0.05));
  Runner* framer = scene.createNode("f")->addComponent<Runner>();
  framer->startRoutine(framer->framesLoop());
  // Ten frames are about 0.167 s of real time, well past the 0.05 s that both timed routines ask
  // for.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(runner->steps, 1);
  // realtime() counts only after its wait, so 1 means it resumed, while the 1 above means runner
  // is still waiting.
  EXPECT_EQ(other->steps, 1);
  EXPECT_EQ(framer->steps, 11);
}

TEST_F(RoutineFixture, DeactivatingTheOwnerOrAncestorStopsRoutines) {
  Node* parent = scene.createNode("parent");
  Runner* child = scene.createNode("child", parent)->addComponent<Runner>();
  child->startRoutine(child->framesLoop());
  frame();
  EXPECT_EQ(child->steps, 2);
  parent->setActive(false);
  // Switching the parent back on must not revive the routine: the count stays at 2 through two
  // more frames.
  parent->setActive(true);
  frame();
  frame();
  EXPECT_EQ(child->steps, 2);
  EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutineFixture, RoutineThatDeactivatesItsOwnObjectFinishesTheStepAndStops) {
  runner->startRoutine(runner->deactivateSelf());
  EXPECT_EQ(runner->steps, 2);
  runner->node()->setActive(true);
  frame();
  frame();
  EXPECT_EQ(runner->steps, 2);
  EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutineFixture, StopByHandleAndWaitForAnotherRoutine) {
  RoutineHandle h = runner->startRoutine(runner->framesLoop());
  EXPECT_TRUE(routines.running(h));
  runner->stopRoutine(h);
  EXPECT_FALSE(routines.running(h));
  runner->stopRoutine(h);  // no effect when already stopped
  // framesLoop() already counted its synchronous first step; clearing it leaves only what outer()
  // and inner() add.
  runner->steps = 0;
  runner->startRoutine(runner->outer());
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(runner->steps, 11);
}

TEST_F(RoutineFixture, StartingOnAnInactiveOwnerDoesNothing) {
  runner->node()->setActive(false);
  RoutineHandle h = runner->startRoutine(runner->framesLoop());
  // The handle is invalid and not even the part before the first wait has run.
  EXPECT_FALSE(h.valid());
  EXPECT_EQ(runner->steps, 0);
}

TEST_F(RoutineFixture, DestroyedOwnerStopsRoutines) {
  runner->startRoutine(runner->framesLoop());
  runner->node()->destroy();
  scene.runDestroys();
  frame();
  EXPECT_EQ(routines.count(), 0u);
}
