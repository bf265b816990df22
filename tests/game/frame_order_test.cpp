// The frame every game test, the scenario runner and the benchmark run on (Engine::tick):
// each phase once per frame, in order: physics steps, start steps, per-frame steps,
// routines, tweens, after-frame steps.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/game/engine_fixture.h"

namespace {

using namespace engine;

// Records every step it sees, and those of the routine and the tween it starts.
struct PhaseProbe : Component {
  std::vector<std::string> seen;
  float value = 0;

  void onStart() override {
    seen.push_back("start");
    startRoutine(EveryFrame());
    tweenFloat(
        this, [this] { return value; },
        [this](float v) {
          value = v;
          seen.push_back("tween");
        },
        1, 10)
        .setEase(Ease::Linear);
  }
  void onPhysicsStep() override { seen.push_back("physics"); }
  void onUpdate() override { seen.push_back("update"); }
  void onLateUpdate() override { seen.push_back("late"); }

  Routine EveryFrame() {
    while (true) {
      co_await nextFrame();
      seen.push_back("routine");
    }
  }
};

struct FrameOrder : game_test::EngineFixture {
  PhaseProbe* probe = nullptr;
  void SetUp() override { probe = scene.createNode("probe")->addComponent<PhaseProbe>(); }
};

TEST_F(FrameOrder, EachPhaseRunsOncePerFrameInItsPlace) {
  frame(Time::kFixedStep);
  const std::vector<std::string>& seen = probe->seen;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "start") << "the first frame starts the probe before its first update";

  probe->seen.clear();
  frame(Time::kFixedStep);  // exactly one physics step
  EXPECT_EQ(seen, (std::vector<std::string>{"physics", "update", "routine", "tween", "late"}));

  probe->seen.clear();
  frame(2 * Time::kFixedStep);  // two physics steps, the rest once
  EXPECT_EQ(seen, (std::vector<std::string>{"physics", "physics", "update", "routine", "tween", "late"}));
}

TEST_F(FrameOrder, TweensAdvanceByTheFrameTimeAndStopWithTheGameClock) {
  frame(0.25f);
  const float afterFirst = probe->value;
  frame(0.25f);
  EXPECT_NEAR(probe->value - afterFirst, 0.025f, 1e-4);  // 0.25 s of a 10 s tween to 1

  struct Frozen {
    Frozen() { time().setTimeScale(0); }
    ~Frozen() { time().setTimeScale(1); }
  } frozen;
  frame(0.25f);
  EXPECT_NEAR(probe->value - afterFirst, 0.025f, 1e-4);
}

}  // namespace
