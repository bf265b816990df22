/*
 * Wraps the engine's scenario host so that play driven through it is measured and checked on the
 * way. Frames, pinches and keys go to the inner host, then the step times the engine recorded are
 * drained into running totals. On every tenth frame count reached in frame(), check() walks the
 * active scene nodes and passes what it finds to fault(), which counts it and keeps a few lines
 * for the final report. Step times must be recorded by the engine for the step totals to mean
 * anything.
 */
#include "tools/soak/SoakWatch.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GroundLayer.h"
#include "game/map/MapManager.h"
#include "game/world/DigInGround.h"

namespace soak {

using engine::Vec2;
using Dovrel::Kestrune::MapManager;

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string describe(const engine::Node* n, Vec2 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " at (%g, %g)", p.x, p.y);
  return "\"" + n->name() + "\"" + buf;
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

}  // namespace

SoakWatch::SoakWatch(engine::Engine& e, WatchLimits limits) : engine_(e), host_(e), limits_(limits) {}

void SoakWatch::frame() {
  auto t0 = std::chrono::steady_clock::now();
  host_.frame();
  // Only the host's frame is timed; the draining and the world check below stay out of the
  // maximum.
  maxFrameMs_ = std::max(maxFrameMs_, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  takeStepTimes();
  if (++frames_ % kCheckEvery == 0) check();
}

void SoakWatch::pinch(Vec2 c, float scale, int frames) {
  host_.pinch(c, scale, frames);
  // Frames run inside the host skip the modulo test in frame(), so a check can slip: from 8, a
  // key's two frames give 10, the next frame is 11, and the check waits for 20.
  frames_ += frames + 2;
  takeStepTimes();
}

bool SoakWatch::key(const std::string& name) {
  bool ok = host_.key(name);
  frames_ += 2;
  takeStepTimes();
  return ok;
}

void SoakWatch::stepTimings(std::vector<double>& whole, std::vector<double>& library) {
  // Both lists come back empty because takeStepTimes() has already consumed the engine's times.
  whole.clear();
  library.clear();
}

void SoakWatch::takeStepTimes() {
  for (double ms : engine_.stepTimes()) {
    ++steps_;
    maxStepMs_ = std::max(maxStepMs_, ms);
    if (ms > limits_.stepMs) ++slowSteps_;
    if (ms > kSlowStepMs) ++stepsOver100_;
  }
  // Without this the same steps would be counted again on the next call.
  engine_.clearStepTimes();
}

void SoakWatch::fault(const std::string& what, const engine::Node* n, bool leftWorld) {
  ++(leftWorld ? leftWorldCount_ : faultCount_);
  std::vector<std::string>& lines = leftWorld ? leftWorld_ : faults_;
  // The size test comes first, so a full list stops the set growing too. The node pointer serves
  // as identity in the set.
  if (lines.size() < kMaxFaults && faulted_.insert({what, n}).second)
    lines.push_back("frame " + std::to_string(frames_) + ": " + what + describe(n, n->position2()));
}

void SoakWatch::check() {
  const float ground = Dovrel::Kestrune::GroundLayer::GroundYPos;
  const float left = MapManager::leftBorderPos.x - limits_.margin;
  const float right = MapManager::rightBorderPos.x + limits_.margin;
  const float top = std::max(MapManager::topBorderPos.y, ground) + limits_.height;
  const float bottom = ground - limits_.depth;
  // The ground's lowest point (its outline, dug craters included).
  engine::Vec2 groundMin, groundMax;
  const auto* dig = Dovrel::Kestrune::DigInGround::instance.get();
  const bool hasGround = dig && dig->OutlineBounds(groundMin, groundMax);
  std::map<const engine::Node*, uint64_t> outside;
  // Seconds become frames: 10 s at 1/60 s a frame is about 600, so a body first seen out at frame
  // 1200 is reported from about 1800, and counted again at each later check while it stays out.
  const auto grace = static_cast<uint64_t>(limits_.graceSeconds / frameSeconds());
  std::vector<engine::Node*> stack(engine::Scene::current().roots().begin(), engine::Scene::current().roots().end());
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy()) continue;
    for (engine::Node* c : n->children()) stack.push_back(c);
    const Vec2 p = n->position2();
    if (!finite(p) || !std::isfinite(n->rotation())) {
      fault("not a finite place: ", n, false);
      // NaN compares false with every bound, so the tests below would miss it. The children are
      // already on the stack and still get checked.
      continue;
    }
    const engine::Body* b = n->getComponent<engine::Body>();
    if (!b || !b->simulated()) continue;
    if (!finite(b->velocity())) fault("not a finite velocity: ", n, false);
    const float out = std::max(MapManager::leftBorderPos.x - p.x, p.x - MapManager::rightBorderPos.x);
    if (out > farthestOut_) {
      farthestOut_ = out;
      farthestName_ = describe(n, p);
    }
    if (ground - p.y > deepest_) {
      deepest_ = ground - p.y;
      deepestName_ = describe(n, p);
    }
    if (p.x < left || p.x > right || p.y < bottom || p.y > top) {
      auto was = outside_.find(n);
      const uint64_t since = was == outside_.end() ? frames_ : was->second;
      outside[n] = since;
      if (frames_ - since >= grace) fault("outside the world for " + seconds(limits_.graceSeconds) + ": ", n, true);
    } else if (hasGround && b->isDynamic() && p.y < groundMin.y - limits_.belowGround && p.x >= groundMin.x &&
               p.x <= groundMax.x) {
      const auto* c = n->getComponent<engine::Collider>();
      if (c && c->enabled() && !c->isTrigger() && engine::Layers::collides(n->layer(), dig->node()->layer()))
        fault("fell through the ground: ", n, true);
    }
  }
  // Replacing the whole map drops bodies that came back, went inactive or vanished, so their grace
  // starts afresh next time.
  outside_ = std::move(outside);
}

double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // Zero tells the caller there is no reading; the second field of statm counts resident pages,
  // not bytes.
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace soak
