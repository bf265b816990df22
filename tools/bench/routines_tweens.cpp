/*
 * Measures a steady load: the routines and tweens are endless, so none finishes during the run.
 * One fixed seed gives the positions, waits and durations, which keeps the work the same between
 * runs. Each frame moves the clock by a fixed 1/60 s, then times the scheduler update and the
 * tweener update together.
 */
#include "tools/bench/routines_tweens.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 10000;

// Owns one routine that alternates a short game-time wait and a single frame.
struct Ticker : engine::Component {
  float pause = 0.1f;
  int ticks = 0;
  engine::Routine loop() {
    for (;;) {
      co_await engine::wait(pause);
      ++ticks;
      co_await engine::nextFrame();
    }
  }
};

}  // namespace

double benchRoutinesTweens(int frames) {
  using namespace engine;
  Scene scene;
  RoutineScheduler routines;
  Tweener tweener;
  Random rng(12345);

  for (int i = 0; i < kCount; ++i) {
    Node* n = scene.createNode("bench");
    n->setLocalPosition(Vec2{rng.range(-50.0f, 50.0f), rng.range(-50.0f, 50.0f)});
    auto* t = n->addComponent<Ticker>();
    t->pause = rng.range(0.0f, 0.2f);
    t->startRoutine(t->loop());
    float d = rng.range(0.5f, 3.0f);
    switch (i % 4) {  // a mix of the common kinds, all endless
      case 0: tweenLocalMove(*n, {rng.range(-50.0f, 50.0f), 0}, d).setLoops(-1, LoopType::Yoyo); break;
      case 1:
        tweenLocalEuler(*n, {0, 360, 0}, d, RotateMode::Beyond360)
            .setLoops(-1, LoopType::Incremental)
            .setEase(Ease::Linear);
        break;
      case 2: tweenScale(*n, 1.5f, d).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine); break;
      default: tweenRotate(*n, 180, d).setLoops(-1, LoopType::Restart); break;
    }
  }
  scene.runStarts();

  const double dt = 1.0 / 60.0;
  std::vector<double> ms;
  // A negative count would become a huge size here; it reserves nothing, no frame runs and the
  // result is 0.
  ms.reserve(frames > 0 ? frames : 0);
  for (int f = 0; f < frames; ++f) {
    time().beginFrame(dt);
    auto t0 = std::chrono::steady_clock::now();
    routines.update();
    tweener.update(time().deltaTime(), time().unscaledDeltaTime());
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  // Locals are destroyed in reverse order, the scene last, so its nodes are cleared while the
  // scheduler and tweener still exist.
  scene.clear();
  if (ms.empty()) return 0;
  // Only the middle element needs its sorted place; for an even count it is the upper middle (4
  // times: index 2, the third smallest).
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}
