// Tweens: eases, timing (speed, delay, loops), kill semantics, paths, punch/shake,
// time scale, dead targets, sequences and handle safety inside callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  Tweener tweener;
  Node* node = nullptr;
  void SetUp() override { node = scene.createNode("n"); }
  void TearDown() override { scene.clear(); }
  // Runs `seconds` of game time in steps of `dt`.
  void run(float seconds, float dt = 0.01f) {
    // Rounded, not cut off: a quotient such as 49.99999 would otherwise lose a step. update()
    // takes the game step first and the real step second; here they are equal.
    int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) tweener.update(dt, dt);
  }
  float x() const { return node->localPosition().x; }
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(easeName(e));
    EXPECT_EQ(easeValue(e, 0.0f), 0.0f);
    EXPECT_EQ(easeValue(e, 1.0f), 1.0f);
    // The allowance of 0.01 is needed by steep eases: OutCirc at 0.00001 is already about 0.0045.
    // A jump at either end would exceed it.
    EXPECT_NEAR(easeValue(e, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(easeValue(e, 1 - 1e-5f), 1.0f, 0.01f);
    Ease back;
    ASSERT_TRUE(easeFromName(easeName(e), back));
    EXPECT_EQ(back, e);
  }
}

TEST(Ease, KnownMidValues) {
  struct Case { Ease ease; float t, expected; };
  // Worked from the formulas: InOutCubic at 0.25 is 4 × 0.25³ = 0.0625, and OutQuint at 0.5 is 1 -
  // 0.5⁵ = 0.96875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::OutCirc, 0.5f, 0.86603f},
  };
  for (const Case& c : cases) EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-4f) << easeName(c.ease);
  // OutFlash swings: somewhere it moves away from the end again.
  bool wentBack = false;
  for (float t = 0.01f; t < 1; t += 0.01f) wentBack |= easeValue(Ease::OutFlash, t + 0.01f) < easeValue(Ease::OutFlash, t);
  EXPECT_TRUE(wentBack);
}

TEST_F(TweenFixture, MoveReachesTheExactEndAndCompletesOnce) {
  node->setLocalPosition(Vec2{0.1f, 0});
  int completed = 0;
  TweenRef t = tweenLocalMove(*node, {0.3f, 7}, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
  run(0.5f);
  EXPECT_NEAR(x(), 0.2f, 1e-4f);
  EXPECT_TRUE(t.isPlaying());
  run(0.5f);
  // Exact comparison: the last step must write the end value itself, since 0.1 plus a float
  // difference may miss 0.3 by a rounding error.
  EXPECT_EQ(node->localPosition().x, 0.3f);
  EXPECT_EQ(node->localPosition().y, 7.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(t.isComplete());
  EXPECT_FALSE(t.isActive());
  run(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, SpeedBasedDurationIsDistanceOverSpeedAtStart) {
  node->setPosition(Vec2{0, 0});
  node->setLocalRotation(10);
  struct Case { const char* what; TweenRef tween; float expected; };
  Node* other = scene.createNode("other");
  other->setPosition(Vec2{-5, 0});
  // With setSpeedBased the last argument is a speed. The move covers (30, 40), 50 units at 10 per
  // second; the turn covers 90 degrees at 45. The path adds the way to its first point: 5 + 10
  // units at 5 per second give 3 seconds.
  Case cases[] = {
      {"move", tweenMove(*node, {30, 40}, 10).setSpeedBased(), 5.0f},
      {"rotate (degrees per second)", tweenLocalRotate(*node, 100, 45).setSpeedBased(), 2.0f},
      {"path length", tweenPath(*other, std::vector<Vec2>{{0, 0}, {0, 10}}, 5).setSpeedBased(), 3.0f},
  };
  // Lengths are measured from where the target stands at the start, so the duration is read after
  // a first update.
  tweener.update(0.01f, 0.01f);
  for (const Case& c : cases) EXPECT_NEAR(c.tween.duration(), c.expected, 1e-4f) << c.what;
}

TEST_F(TweenFixture, LoopsRestartYoyoIncrementalCountLegs) {
  struct Case {
    LoopType type;
    int legs;
    std::vector<std::pair<float, float>> samples;  // time, x
    float finalX;
  };
  // A leg is one pass, so a yoyo's way back counts as one: four legs end at 0 and three at 1.
  // Incremental legs start where the last one ended, so three of them reach 3.
  const Case cases[] = {
      {LoopType::Restart, 3, {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}}, 1},
      {LoopType::Yoyo, 4, {{0.25f, 0.25f}, {1.25f, 0.75f}, {2.25f, 0.25f}, {3.25f, 0.75f}}, 0},
      {LoopType::Yoyo, 3, {{1.25f, 0.75f}, {2.25f, 0.25f}}, 1},
      {LoopType::Incremental, 3, {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 2.5f}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " x" << c.legs);
    node->setLocalPosition(Vec2{0, 0});
    TweenRef t = tweenLocalMoveX(*node, 1, 1).setEase(Ease::Linear).setLoops(c.legs, c.type);
    float now = 0;
    for (auto [time, value] : c.samples) {
      run(time - now);
      now = time;
      EXPECT_NEAR(x(), value, 1e-3f) << "at " << time;
    }
    // Stops 0.05 s before the end, then goes 0.05 s past it: for four legs 3.95 and 4.05 s, so a
    // leg too few or too many shows up.
    run(c.legs - 0.05f - now);
    EXPECT_TRUE(t.isActive()) << "completed early";
    run(0.1f);
    EXPECT_TRUE(t.isComplete());
    EXPECT_NEAR(x(), c.finalX, 1e-4f);
  }
  TweenRef forever = tweenLocalMoveX(*node, 1, 0.5f).setLoops(-1, LoopType::Yoyo);
  run(100, 0.1f);
  EXPECT_TRUE(forever.isActive());
}

TEST_F(TweenFixture, DelayIsAppliedOnceAndTheStartIsTakenWhenItEnds) {
  TweenRef t = tweenLocalMoveX(*node, 10, 1).setEase(Ease::Linear).setDelay(1).setLoops(2);
  run(0.5f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_FALSE(t.isPlaying());
  node->setLocalPosition(Vec2{2, 0});  // moved during the delay: the tween starts from here
  // At 1.5 s the delay is over and half of the first loop is done: 2 + 8 × 0.5 = 6. A start taken
  // at creation would give 5.
  run(1.0f);
  EXPECT_NEAR(x(), 6, 1e-3f);
  run(1.0f);  // second loop, no second delay
  EXPECT_NEAR(x(), 6, 1e-3f);
  run(0.45f);
  EXPECT_TRUE(t.isActive());
  run(0.1f);
  EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenFixture, KillStopsWithoutCompletingUnlessAsked) {
  int completedA = 0, completedB = 0;
  TweenRef a = tweenLocalMoveX(*node, 10, 1).setEase(Ease::Linear).onComplete([&] { ++completedA; });
  Node* other = scene.createNode("other");
  TweenRef b = tweenLocalMoveX(*other, 10, 1).setEase(Ease::Linear).onComplete([&] { ++completedB; });
  run(0.5f);
  a.kill();
  // kill(true) jumps to the end value, runs onComplete and leaves the handle complete; the plain
  // kill() above leaves x halfway, at 5.
  b.kill(true);
  EXPECT_NEAR(x(), 5, 1e-3f);
  EXPECT_EQ(completedA, 0);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(a.isComplete());
  EXPECT_EQ(other->localPosition().x, 10.0f);
  EXPECT_EQ(completedB, 1);
  EXPECT_TRUE(b.isComplete());
  run(1);
  EXPECT_NEAR(x(), 5, 1e-3f);
}

TEST_F(TweenFixture, KillTweensOfTouchesOnlyThatTarget) {
  struct Tint : Component { float alpha = 1; };
  Tint* tint = node->addComponent<Tint>();
  int completed = 0;
  TweenRef move = tweenLocalMoveX(*node, 10, 1).onComplete([&] { ++completed; });
  TweenRef scale = tweenScale(*node, 2, 1);
  // Its target is the component, not the node, which is why killTweensOf(node) counts 2 and leaves
  // it running.
  TweenRef fade = tweenFloat(tint, [tint] { return tint->alpha; }, [tint](float a) { tint->alpha = a; }, 0, 1);
  run(0.2f);
  EXPECT_EQ(killTweensOf(node), 2);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(scale.isActive());
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(fade.isActive());
  run(1);
  EXPECT_EQ(tint->alpha, 0.0f);
}

TEST_F(TweenFixture, PathFiresWaypointZeroAtStartThenEachAsReached) {
  std::vector<int> hits;
  TweenRef t = tweenPath(*node, std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}}, 10)
                   .setSpeedBased()
                   .setEase(Ease::Linear)
                   .onWaypoint([&](int i) { hits.push_back(i); });
  // The node already stands on the first waypoint, so a single small step reports it.
  tweener.update(0.01f, 0.01f);
  EXPECT_EQ(hits, std::vector<int>{0});
  // 1.01 s at 10 units/s is 10.1 units, just past the corner at 10; after another second the whole
  // 20 are done.
  run(1.0f);
  EXPECT_EQ(hits, (std::vector<int>{0, 1}));
  run(1.0f);
  EXPECT_EQ(hits, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(t.isComplete());
  EXPECT_EQ(node->position2(), (Vec2{10, 10}));

  // Starting away from the first waypoint, in one long update: all of them, in order.
  Node* far = scene.createNode("far");
  far->setPosition(Vec2{-5, 0});
  hits.clear();
  tweenPath(*far, std::vector<Vec2>{{0, 0}, {0, 5}, {5, 5}}, 1).onWaypoint([&](int i) { hits.push_back(i); });
  // One 10 s step spans the whole 1 s tween; waypoints jumped over must still be reported, none
  // merged or out of order.
  tweener.update(10, 10);
  EXPECT_EQ(hits, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(far->position2(), (Vec2{5, 5}));
}

TEST_F(TweenFixture, CatmullRomPassesThroughWaypointsWhenTheyFire) {
  const std::vector<Vec2> points{{0, 0}, {4, 3}, {8, -2}, {12, 4}};
  std::vector<float> misses;
  // The distance is taken inside the callback, so the node must be placed before onWaypoint is
  // called.
  tweenPath(*node, points, 8, PathType::CatmullRom)
      .setSpeedBased()
      .setEase(Ease::Linear)
      .onWaypoint([&](int i) { misses.push_back(Vec2::distance(node->position2(), points[i])); });
  run(10, 0.005f);
  ASSERT_EQ(misses.size(), points.size());
  for (float m : misses) EXPECT_LT(m, 0.1f);  // one step at 8 units/s is 0.04
}

TEST_F(TweenFixture, RelativeScaleStepsAddToTheCurrentScale) {
  const float steps[] = {+0.2f, -0.4f, +0.3f};
  float expected = 1;
  for (float s : steps) {
    // Relative to the scale at the start: 1, 1.2, 0.8, 1.1. run(0.2f) outlasts the 0.1 s tween, so
    // each step begins from a finished one.
    tweenScale(*node, s, 0.1f).setRelative();
    run(0.2f);
    expected += s;
    EXPECT_NEAR(node->localScale().x, expected, 1e-5f);
    EXPECT_NEAR(node->localScale().z, expected, 1e-5f);
  }
}

TEST_F(TweenFixture, RotationShortestWayOrFullTurn) {
  struct Case { float start, end; RotateMode mode; float mid; };
  // Shortest goes 20 degrees across the wrap, and the angle is not wrapped on the way: 350 up to
  // 370 passes 360, and 10 down to -10 passes 0. Beyond360 keeps the full turn that a shortest way
  // would reduce to nothing.
  const Case cases[] = {
      {350, 10, RotateMode::Shortest, 360},
      {10, 350, RotateMode::Shortest, 0},
      {0, 360, RotateMode::Beyond360, 180},
      {0, -360, RotateMode::Beyond360, -180},
  };
  for (const Case& c : cases) {
    node->setLocalRotation(c.start);
    tweenLocalRotate(*node, c.end, 1, c.mode).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(node->localRotation(), c.mid, 1e-2f) << c.start << " -> " << c.end;
    run(0.6f);
  }
  // An endless incremental rotor keeps spinning at its rate.
  node->setLocalEuler({0, 0, 0});
  tweenLocalEuler(*node, {0, 360, 0}, 1, RotateMode::Beyond360).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
  // 10.25 turns are 3690 degrees; less ten full turns that leaves 90, and fmod makes the check
  // hold whether or not whole turns pile up in the angle.
  run(10.25f);
  EXPECT_NEAR(std::fmod(node->localEuler().y, 360.0f), 90, 0.5f);
}

TEST(Vibration, SwingsPerSecond) {
  struct Case { float vibrations, duration; int segments; };
  // The product is rounded to the nearest whole number, but not under 2: 12 × 0.19 = 2.28 gives 2,
  // 50 × 0.15 = 7.5 gives 8, and 17 × 0.08 = 1.36 gives 2 instead of 1.
  const Case cases[] = {{12, 0.4f, 5}, {12, 0.19f, 2}, {45, 3, 135}, {17, 0.08f, 2}, {50, 0.15f, 8}};
  for (const Case& c : cases) EXPECT_EQ(vibrationSegments(c.vibrations, c.duration), c.segments);
}

TEST_F(TweenFixture, PunchAndShakeEndExactlyAtTheStart) {
  struct Case {
    const char* what;
    std::function<TweenRef(Node&)> make;
    float amplitude;  // largest offset allowed (|punch| × max(1, elasticity), |strength|)
  };
  // Bounds from the rule above: |(2.4, 2.4)| = 3.39, times elasticity 3, is 10.2; an elasticity of
  // 0.5 does not lower the bound of 0.5.
  const Case cases[] = {
      {"punch rotation 0.4 s", [](Node& n) { return tweenPunchRotation(n, {2, 2, 0}, 0.4f, 12, 1); }, 2.83f},
      {"punch rotation, elasticity 3", [](Node& n) { return tweenPunchRotation(n, {2.4f, 2.4f, 0}, 0.29f, 20, 3); }, 10.2f},
      {"punch rotation 3 s", [](Node& n) { return tweenPunchRotation(n, {4, 4, 0}, 3, 45, 1); }, 5.66f},
      {"punch position", [](Node& n) { return tweenPunchPosition(n, {0.5f, 0, 0}, 0.3f, 10, 0.5f); }, 0.5f},
      {"punch scale", [](Node& n) { return tweenPunchScale(n, {0.3f, 0.3f, 0}, 0.5f, 8, 1); }, 0.425f},
      {"shake position", [](Node& n) { return tweenShakePosition(n, 0.15f, {0.16f, 0, 0}, 50, 90, false, false); }, 0.16f},
      {"shake position fading", [](Node& n) { return tweenShakePosition(n, 0.08f, {0.25f, 0, 0}, 17, 90, false, true); }, 0.25f},
      {"shake rotation", [](Node& n) { return tweenShakeRotation(n, 2, {0, 0, 50}, 50, 90, true); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fractions such as 1.3 that floats cannot hold exactly, so an end rebuilt by summing offsets
    // could miss in the last bit and fail the exact checks.
    node->setLocalPosition(Vec3{1.3f, -2.7f, 0.1f});
    node->setLocalEuler({0.7f, -3.1f, 33.3f});
    node->setLocalScale(Vec3{1.1f, 0.9f, 1});
    const Vec3 p = node->localPosition(), e = node->localEuler(), s = node->localScale();
    TweenRef t = c.make(*node).setEase(Ease::InOutSine);
    float swing = 0;
    while (t.isActive()) {
      tweener.update(1 / 60.0f, 1 / 60.0f);
      // A case moves one of position, rotation and scale; the other two add nothing, so one
      // maximum serves them all.
      swing = std::max({swing, (node->localPosition() - p).length(), (node->localEuler() - e).length(),
                        (node->localScale() - s).length()});
    }
    // The lower bound rejects a tween that barely moves and so would pass the end checks for
    // nothing.
    EXPECT_GT(swing, c.amplitude * 0.3f);
    EXPECT_LT(swing, c.amplitude * 1.01f);
    EXPECT_EQ(node->localPosition(), p);
    EXPECT_EQ(node->localEuler(), e);
    EXPECT_EQ(node->localScale(), s);
  }
}

TEST_F(TweenFixture, TimeScaleZeroFreezesGameTimeOnly) {
  Node* other = scene.createNode("other");
  bool called = false;
  TweenRef game = tweenLocalMoveX(*node, 10, 1);
  TweenRef real = tweenLocalMoveX(*other, 10, 1).setUpdateRealtime();
  delayedCall(0.5f, [&] { called = true; });
  // Two real seconds with no game time: the realtime tween of 1 s ends, while the game tween and
  // the delayed call wait.
  for (int i = 0; i < 120; ++i) tweener.update(0, 1 / 60.0f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_TRUE(game.isActive());
  EXPECT_FALSE(called);
  EXPECT_TRUE(real.isComplete());
  EXPECT_EQ(other->localPosition().x, 10.0f);
  run(1.1f);
  EXPECT_TRUE(called);
  EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenFixture, DestroyedTargetsStopSilentlyInactiveOnesRun) {
  Node* doomed = scene.createNode("doomed");
  Node* hidden = scene.createNode("hidden");
  hidden->setActive(false);
  int calls = 0;
  TweenRef t = tweenLocalMoveX(*doomed, 10, 1).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
  TweenRef h = tweenLocalMoveX(*hidden, 10, 1);
  run(0.1f);
  int before = calls;
  doomed->destroy();
  // Carries out the destroy() above; from there on neither onUpdate nor onComplete may fire.
  scene.runDestroys();
  run(2);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(t.isComplete());
  EXPECT_TRUE(h.isComplete());
  EXPECT_EQ(hidden->localPosition().x, 10.0f);
}

TEST_F(TweenFixture, SequenceChainsStepsWithPauseAndCallbacks) {
  node->setLocalPosition(Vec2{5, 0});
  std::vector<std::string> log;
  auto at = [&](const char* what) { log.push_back(what); };
  // Timeline: first move from 0 to 0.25 s, "action" at 0.25, pause to 0.65, second move to 0.95.
  // insertCallback takes a time from the start, so "early" fires at 0.1 although it is added last.
  Sequence seq = tweenSequence()
                     .append(tweenLocalMoveX(*node, 0, 0.25f).setEase(Ease::Linear))
                     .appendCallback([&] { at("action"); })
                     .appendInterval(0.4f)
                     .append(tweenLocalMoveX(*node, 3, 0.3f).setEase(Ease::Linear))
                     .insertCallback(0.1f, [&] { at("early"); });
  seq.onComplete([&] { at("done"); });
  run(0.2f);
  EXPECT_NEAR(x(), 1, 1e-3f);
  EXPECT_EQ(log, std::vector<std::string>{"early"});
  run(0.1f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "action"}));
  run(0.4f);  // t = 0.7: the pause is over, the second step starts from 0
  EXPECT_NEAR(x(), 0.5f, 1e-3f);
  run(0.3f);
  EXPECT_EQ(x(), 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "action", "done"}));
  EXPECT_TRUE(seq.isComplete());
}

TEST_F(TweenFixture, CallbacksMayKillAndChainSafely) {
  // A tween that kills itself from its update, and a chain started from a completion
  // (which may reuse the finished tween's slot): old handles stay answered correctly.
  TweenRef self;
  std::string seen;
  // The callback reads its own capture after killing its tween: it must still exist.
  self = tweenLocalMoveX(*node, 10, 1).onUpdate([&, tag = std::string(64, 'k')] {
    self.kill();
    seen = tag;
  });
  TweenRef first, second;
  Node* other = scene.createNode("other");
  first = tweenLocalMoveX(*other, 1, 0.1f).setEase(Ease::Linear).onComplete([&] {
    // Kills the tweens of its own target from its own completion; it must still count as complete
    // afterwards.
    second = tweenLocalMoveX(*other, 0, 0.1f).setEase(Ease::Linear).onComplete([&] { killTweensOf(other); });
  });
  run(0.15f);
  EXPECT_FALSE(self.isActive());
  EXPECT_EQ(seen, std::string(64, 'k'));
  EXPECT_TRUE(first.isComplete());
  EXPECT_TRUE(second.isActive());
  run(0.1f);
  EXPECT_TRUE(second.isComplete());
  EXPECT_TRUE(first.isComplete());
  EXPECT_EQ(other->localPosition().x, 0.0f);
  EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST_F(TweenFixture, EndedHandlesStayAnsweredAfterTheirSlotsAreReused) {
  TweenRef done = tweenLocalMoveX(*node, 1, 0.1f);
  TweenRef killed = tweenLocalMoveY(*node, 1, 0.1f);
  killed.kill();
  run(0.2f);
  for (int i = 0; i < 20; ++i) {  // every slot is reused several times
    TweenRef t = tweenScale(*node, 2, 0.01f);
    // Mixes killed and completed endings, so a handle that read the reused slot would sooner or
    // later report the wrong one.
    if (i % 2) t.kill();
    run(0.02f);
  }
  EXPECT_TRUE(done.isComplete());
  EXPECT_FALSE(killed.isComplete());
  EXPECT_FALSE(done.isActive());
  EXPECT_FALSE(killed.isActive());
  done.setEase(Ease::Linear).kill(true);  // inert
  EXPECT_EQ(tweener.activeCount(), 0u);
}
