#pragma once
// The scenario host of the soak: every frame goes through the engine's own scenario
// host (the real frame loop); between frames it times the frame and its physics steps
// and, every few frames, looks over the world: every active node at a finite place,
// every simulated body inside the world bounds and moving at a finite velocity, and no
// body that collides below the ground.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/EngineScenarioHost.h"

namespace engine {
class Engine;
}

namespace soak {

struct WatchLimits {
  double stepMs = 100;  // one physics step (the game's per-step work and the simulation)
  // The world: the map's borders widened by `margin` on either side, `height` above
  // the top border and `depth` below the ground line. A body that stays outside for
  // `graceSeconds` of game time has left the world for good: flung away, or falling off
  // the end of the ground for ever. (Broken pieces thrown by blasts fly thousands of
  // units before they are hidden, at most 6 s after they break.)
  float margin = 1000;
  float height = 5000;
  float depth = 500;
  double graceSeconds = 10;
  // A dynamic body that collides with the ground (an enabled collider, not a trigger, on
  // a layer that meets the ground's) this far below the ground's lowest point has
  // fallen through it (past the ground's ends it falls off the world: the bounds
  // above catch that).
  float belowGround = 5;
};

class SoakWatch : public app::ScenarioHost {
 public:
  SoakWatch(engine::Engine& e, WatchLimits limits);

  void frame() override;
  double frameSeconds() const override { return host_.frameSeconds(); }
  void touchBegin(engine::Vec2 s) override { host_.touchBegin(s); }
  void touchMove(engine::Vec2 s) override { host_.touchMove(s); }
  void touchEnd(engine::Vec2 s) override { host_.touchEnd(s); }
  void pinch(engine::Vec2 c, float scale, int frames) override;
  engine::Vec2 worldToScreen(engine::Vec2 w) override { return host_.worldToScreen(w); }
  bool uiControlCenter(const std::string& n, engine::Vec2& s) override { return host_.uiControlCenter(n, s); }
  std::string uiControlReady(const std::string& n, engine::Vec2& s) override { return host_.uiControlReady(n, s); }
  bool screenshot(const std::string& f, int w, int h) override { return host_.screenshot(f, w, h); }
  nlohmann::json dump() override { return host_.dump(); }
  bool key(const std::string& name) override;
  void stepTimings(std::vector<double>& whole, std::vector<double>& library) override;

  // Looks over the world now (also done every kCheckEvery frames).
  void check();

  // What went wrong so far: every fault counted, the first of each kind and node kept
  // as a line (at most kMaxFaults each): non-finite places and velocities, and bodies
  // that left the world (outside it, or through the ground).
  const std::vector<std::string>& faults() const { return faults_; }
  uint64_t faultCount() const { return faultCount_; }
  const std::vector<std::string>& leftWorld() const { return leftWorld_; }
  uint64_t leftWorldCount() const { return leftWorldCount_; }
  uint64_t frames() const { return frames_; }
  uint64_t steps() const { return steps_; }
  double maxStepMs() const { return maxStepMs_; }
  double maxFrameMs() const { return maxFrameMs_; }
  // Physics steps that took longer than the limit.
  uint64_t slowSteps() const { return slowSteps_; }
  // Physics steps over 100 ms, whatever the limit.
  uint64_t stepsOver100() const { return stepsOver100_; }
  static constexpr double kSlowStepMs = 100;
  // Farthest active body seen past the map's borders (x) and below the ground line.
  float farthestOut() const { return farthestOut_; }
  float deepest() const { return deepest_; }
  // Which bodies, and where.
  const std::string& farthestName() const { return farthestName_; }
  const std::string& deepestName() const { return deepestName_; }

  static constexpr int kCheckEvery = 10;
  static constexpr size_t kMaxFaults = 20;

 private:
  void fault(const std::string& what, const engine::Node* n, bool leftWorld);
  void takeStepTimes();

  engine::Engine& engine_;
  app::EngineScenarioHost host_;
  WatchLimits limits_;
  std::vector<std::string> faults_, leftWorld_;
  std::set<std::pair<std::string, const engine::Node*>> faulted_;
  uint64_t faultCount_ = 0, leftWorldCount_ = 0;
  uint64_t frames_ = 0, steps_ = 0, slowSteps_ = 0, stepsOver100_ = 0;
  double maxStepMs_ = 0, maxFrameMs_ = 0;
  float farthestOut_ = 0, deepest_ = 0;
  std::string farthestName_, deepestName_;
  // Bodies outside the world at the last check, with the frame they were first seen out.
  std::map<const engine::Node*, uint64_t> outside_;
};

// Resident memory of this process in MB (0 when it cannot be read).
double residentMB();

}  // namespace soak
