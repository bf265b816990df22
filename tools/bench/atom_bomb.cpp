#include "tools/bench/atom_bomb.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"

using namespace engine;

namespace {

constexpr int kLargestMap = 19;             // map 20
constexpr int kFramesAfterImpact = 500;     // 10 s at 0.02 s per frame
constexpr int kMaxFramesToImpact = 750;     // 15 s: the bomb has long landed by then
constexpr int kIdleSettleFrames = 250, kIdleTimedFrames = 250;

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Runs scenario steps (a JSON array) on the host; "" or what went wrong.
std::string play(app::EngineScenarioHost& host, const std::string& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(R"({"steps": )" + steps + "}", error)) return error;
  if (s.run(host, out) != 0) return "a scenario step failed (see the log)";
  return "";
}

int brokenBlocks() {
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return 0;
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  maps->LoadFromFile->getComponentsInChildren(objects, true);
  int n = 0;
  for (auto* o : objects) n += o->IsDead();
  return n;
}

size_t livePieces() {
  auto* pools = Dovrel::Kestrune::PoolManager::instance.get();
  Node* h = pools ? pools->breakPartHolder() : nullptr;
  return h ? h->childCount() : 0;
}

// True when the bench should draw into a real window (a display is there).
bool displayPresent() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

// The play scene with the largest map loaded through the menu's Play button.
struct PlayedMap {
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::unique_ptr<Engine> engine;
  std::unique_ptr<app::EngineScenarioHost> host;
  std::string error;

  explicit PlayedMap(bool window) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // a fresh player every run: same start, same result
    EngineOptions o;
    o.headless = !window;
    o.seed = 11;
    o.seedGiven = true;
    o.dataDir = dir + "/data";
    o.offline = true;
    if (window) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // time the drawing, not the display's refresh
    }
    engine = std::make_unique<Engine>(o);
    app::registerGameScenarioCommands();
    app::registerSkillScenarioCommands();
    app::registerCameraScenarioCommands();
    if (!engine->scene().hasScene("ZenthoScene")) {
      error = "no play scene";
      return;
    }
    engine->scene().loadScene("ZenthoScene");
    engine->scene().applyPendingLoad();
    host = std::make_unique<app::EngineScenarioHost>(*engine);
    error = play(*host,
                 R"([{"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
                     R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"},
                       {"do": "wait", "seconds": 1}])",
                 dir);
    auto* maps = Dovrel::Kestrune::MapManager::instance.get();
    if (error.empty() && (!maps || !maps->LoadFromFile || maps->LoadFromFile->childCount() == 0))
      error = "Play loaded no map";
  }
};

struct Blast {
  std::string error;
  std::vector<double> tickMs, box2dMs, renderMs, physicsMs;
  int peakBodies = 0, peakJoints = 0, peakContacts = 0;
  size_t peakPieces = 0;
  int broken = 0, jointsAtEnd = 0;
  int impactFrame = -1;  // index into tickMs
  std::string backend;
};

Blast runBlast(bool draw) {
  Blast b;
  PlayedMap m(draw && displayPresent());
  if (!m.error.empty()) {
    b.error = m.error;
    return b;
  }
  Engine& e = *m.engine;
  b.backend = e.renderer().description();
  auto* maps = Dovrel::Kestrune::MapManager::instance.get();
  float mid = (maps->minBlocksX() + maps->maxBlockX()) * 0.5f;
  b.error = play(*m.host,
                 R"([{"do": "camera", "center": [)" + std::to_string(mid) +
                     R"(, -5], "size": 45}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2}])",
                 m.dir);
  if (!b.error.empty()) return b;
  // The tap by hand: its release frame is the first timed one.
  Vec2 centre = e.renderer().outputSize() * 0.5f;
  m.host->touchBegin(centre);
  m.host->frame();
  m.host->touchEnd(centre);
  e.clearStepTimes();
  for (int i = 0;; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    b.tickMs.push_back(msSince(t0));
    double lib = 0;
    for (double s : e.libraryStepTimes()) lib += s;
    b.box2dMs.push_back(lib);
    double whole = 0;
    for (double s : e.stepTimes()) whole += s;
    b.physicsMs.push_back(whole);
    e.clearStepTimes();
    if (draw) {
      t0 = std::chrono::steady_clock::now();
      e.renderer().renderFrame();
      e.renderer().present();
      b.renderMs.push_back(msSince(t0));
    }
    const auto& st = e.physics().stats();
    b.peakBodies = std::max(b.peakBodies, st.bodies);
    b.peakJoints = std::max(b.peakJoints, st.joints);
    b.peakContacts = std::max(b.peakContacts, st.contacts);
    b.peakPieces = std::max(b.peakPieces, livePieces());
    if (b.impactFrame < 0) {
      if (b.peakPieces > 0 || brokenBlocks() > 0) b.impactFrame = i;
      else if (i >= kMaxFramesToImpact) break;
    } else if (i >= b.impactFrame + kFramesAfterImpact) {
      break;
    }
  }
  b.broken = brokenBlocks();
  b.jointsAtEnd = e.physics().stats().joints;
  if (b.impactFrame < 0 || b.peakPieces == 0 || b.broken == 0)
    b.error = "the atom bomb did not explode on the map (pieces " + std::to_string(b.peakPieces) + ", blocks broken " +
              std::to_string(b.broken) + ")";
  return b;
}

}  // namespace

BenchResult benchAtomBombCity() {
  BenchResult r;
  r.name = "atom-bomb-city";
  Blast b = runBlast(false);
  r.error = b.error;
  if (!r.error.empty()) return r;
  r.medianMs = medianOf(b.tickMs);
  r.p99Ms = percentileOf(b.tickMs, 0.99);
  r.maxMs = maxOf(b.tickMs);
  r.baselineMs = medianOf(b.box2dMs);
  r.note = "physics step median " + fmt(medianOf(b.physicsMs)) + " ms; Box2D median " + fmt(r.baselineMs) + " p99 " + fmt(percentileOf(b.box2dMs, 0.99)) + " max " +
           fmt(maxOf(b.box2dMs)) + " ms; first-blast frame " + fmt(b.tickMs[b.impactFrame]) + " ms (Box2D " +
           fmt(b.box2dMs[b.impactFrame]) + ") at frame " + std::to_string(b.impactFrame) + "; peak bodies " +
           std::to_string(b.peakBodies) + ", joints " + std::to_string(b.peakJoints) + ", contacts " +
           std::to_string(b.peakContacts) + ", pieces " + std::to_string(b.peakPieces) + "; blocks broken " +
           std::to_string(b.broken) + ", joints at the end " + std::to_string(b.jointsAtEnd) + "; " + std::to_string(b.tickMs.size()) + " frames";
  return r;
}

BenchResult benchAtomBombFrame() {
  BenchResult r;
  r.name = "atom-bomb-frame";
  Blast b = runBlast(true);
  r.error = b.error;
  if (!r.error.empty()) return r;
  std::vector<double> whole(b.tickMs.size());
  size_t busiest = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    whole[i] = b.tickMs[i] + b.renderMs[i];
    if (whole[i] > whole[busiest]) busiest = i;
  }
  r.medianMs = medianOf(whole);
  r.p99Ms = percentileOf(whole, 0.99);
  r.maxMs = whole[busiest];
  r.note = "tick + render through " + b.backend + "; busiest frame " + std::to_string(busiest) + ": tick " +
           fmt(b.tickMs[busiest]) + " + render " + fmt(b.renderMs[busiest]) + " ms; render median " +
           fmt(medianOf(b.renderMs)) + " ms";
  return r;
}

BenchResult benchIdleMap() {
  BenchResult r;
  r.name = "idle-map";
  PlayedMap m(false);
  r.error = m.error;
  if (!r.error.empty()) return r;
  Engine& e = *m.engine;
  for (int i = 0; i < kIdleSettleFrames; ++i) e.tick(app::EngineScenarioHost::kFrame, false);
  std::vector<double> tick, lib;
  for (int i = 0; i < kIdleTimedFrames; ++i) {
    e.clearStepTimes();
    auto t0 = std::chrono::steady_clock::now();
    e.tick(app::EngineScenarioHost::kFrame, false);
    tick.push_back(msSince(t0));
    double s = 0;
    for (double v : e.libraryStepTimes()) s += v;
    lib.push_back(s);
  }
  const auto& st = e.physics().stats();
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  r.note = "after 5 s; Box2D median " + fmt(r.baselineMs) + " ms; bodies " + std::to_string(st.bodies) + ", awake " +
           std::to_string(st.awakeBodies);
  return r;
}
