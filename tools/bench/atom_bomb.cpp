/*
 * Measures frame times on the loaded map, with an atom bomb set off and with nothing happening.
 * Both blast rows go through runBlast, which records its series by frame, so that the same index
 * in each filled series means the same frame. The row functions then reduce the series to a
 * median, a p99, a maximum and a note. An error from the setup or from a bomb without effect is
 * returned before any statistic is taken.
 */
#include "tools/bench/atom_bomb.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/skill_row.h"

using namespace engine;

namespace {

constexpr int kFramesAfterImpact = 500;     // 10 s at 0.02 s per frame
constexpr int kMaxFramesToImpact = 750;     // 15 s: the bomb has long landed by then
// At 0.02 s per frame, 250 frames are 5 s.
constexpr int kIdleSettleFrames = 250, kIdleTimedFrames = 250;

// Counts the children of the pool's holder of broken parts. Without a pool manager or a holder the
// count is 0.
size_t livePieces() {
  auto* pools = Dovrel::Kestrune::PoolManager::instance.get();
  Node* h = pools ? pools->breakPartHolder() : nullptr;
  return h ? h->childCount() : 0;
}

// renderMs stays empty unless the run was drawn. The peaks cover the frames before the impact too,
// while jointsAtEnd is read once after the last frame.
struct Blast {
  std::string error;
  std::vector<double> tickMs, box2dMs, renderMs, physicsMs;
  int peakBodies = 0, peakJoints = 0, peakContacts = 0;
  size_t peakPieces = 0;
  int broken = 0, jointsAtEnd = 0;
  int impactFrame = -1;  // index into tickMs
  std::string backend;
};

Blast runBlast(const std::string& row, bool draw) {
  Blast b;
  PlayedMap m(row, 11, 1, draw && benchDisplayPresent());
  if (!m.error.empty()) {
    b.error = m.error;
    return b;
  }
  Engine& e = *m.engine;
  b.backend = e.renderer().description();
  // The camera is centred on the map's middle, so the tap at the centre of the output below lands
  // there.
  b.error = m.play(R"({"do": "camera", "center": [)" + std::to_string(m.middleX) +
                   R"(, -5], "size": 45}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2})");
  if (!b.error.empty()) return b;
  // The tap by hand: its release frame is the first timed one.
  Vec2 centre = e.renderer().outputSize() * 0.5f;
  m.host->touchBegin(centre);
  // The press gets an untimed frame of its own, so that press and release reach the game in
  // different frames.
  m.host->frame();
  m.host->touchEnd(centre);
  for (int i = 0;; ++i) {
    const FrameTime t = m.timedFrame();
    b.tickMs.push_back(t.tick);
    b.box2dMs.push_back(t.box2d);
    b.physicsMs.push_back(t.physics);
    // Drawing has its own clock, so tickMs means the same in both blast rows.
    if (draw) {
      const auto t0 = std::chrono::steady_clock::now();
      e.renderer().renderFrame();
      e.renderer().present();
      b.renderMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const auto& st = e.physics().stats();
    b.peakBodies = std::max(b.peakBodies, st.bodies);
    b.peakJoints = std::max(b.peakJoints, st.joints);
    b.peakContacts = std::max(b.peakContacts, st.contacts);
    b.peakPieces = std::max(b.peakPieces, livePieces());
    // The impact is the first frame with a loose piece or a broken block. An impact at frame 100
    // makes frame 600 the last one, 601 in all, because the frame is recorded before the test.
    // Without an impact the loop ends after frame 750.
    if (b.impactFrame < 0) {
      if (b.peakPieces > 0 || brokenMapBlocks() > 0) b.impactFrame = i;
      else if (i >= kMaxFramesToImpact) break;
    } else if (i >= b.impactFrame + kFramesAfterImpact) {
      break;
    }
  }
  b.broken = brokenMapBlocks();
  b.jointsAtEnd = e.physics().stats().joints;
  // Either sign marks the impact, but success needs both pieces and broken blocks.
  if (b.impactFrame < 0 || b.peakPieces == 0 || b.broken == 0)
    b.error = "the atom bomb did not explode on the map (pieces " + std::to_string(b.peakPieces) + ", blocks broken " +
              std::to_string(b.broken) + ")";
  return b;
}

}  // namespace

BenchResult benchAtomBombCity() {
  BenchResult r;
  r.name = "atom-bomb-city";
  Blast b = runBlast(r.name, false);
  r.error = b.error;
  // Leaving here also protects the note below, which indexes the series with impactFrame, and that
  // is -1 when nothing was hit.
  if (!r.error.empty()) return r;
  r.medianMs = medianOf(b.tickMs);
  r.p99Ms = percentileOf(b.tickMs, 0.99);
  r.maxMs = maxOf(b.tickMs);
  r.baselineMs = medianOf(b.box2dMs);
  r.note = "physics step median " + fmtMs(medianOf(b.physicsMs)) + " ms; Box2D median " + fmtMs(r.baselineMs) + " p99 " + fmtMs(percentileOf(b.box2dMs, 0.99)) + " max " +
           fmtMs(maxOf(b.box2dMs)) + " ms; first-blast frame " + fmtMs(b.tickMs[b.impactFrame]) + " ms (Box2D " +
           fmtMs(b.box2dMs[b.impactFrame]) + ") at frame " + std::to_string(b.impactFrame) + "; peak bodies " +
           std::to_string(b.peakBodies) + ", joints " + std::to_string(b.peakJoints) + ", contacts " +
           std::to_string(b.peakContacts) + ", pieces " + std::to_string(b.peakPieces) + "; blocks broken " +
           std::to_string(b.broken) + ", joints at the end " + std::to_string(b.jointsAtEnd) + "; " + std::to_string(b.tickMs.size()) + " frames";
  return r;
}

BenchResult benchAtomBombFrame() {
  BenchResult r;
  r.name = "atom-bomb-frame";
  // Must be a drawn run: the loop below reads renderMs for every tick.
  Blast b = runBlast(r.name, true);
  r.error = b.error;
  if (!r.error.empty()) return r;
  std::vector<double> whole(b.tickMs.size());
  size_t busiest = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    whole[i] = b.tickMs[i] + b.renderMs[i];
    // The sum decides, so a frame with a modest tick can be the busiest through its render time.
    // Of equal frames the first one stays.
    if (whole[i] > whole[busiest]) busiest = i;
  }
  r.medianMs = medianOf(whole);
  r.p99Ms = percentileOf(whole, 0.99);
  r.maxMs = whole[busiest];
  r.note = "tick + render through " + b.backend + "; busiest frame " + std::to_string(busiest) + ": tick " +
           fmtMs(b.tickMs[busiest]) + " + render " + fmtMs(b.renderMs[busiest]) + " ms; render median " +
           fmtMs(medianOf(b.renderMs)) + " ms";
  return r;
}

BenchResult benchIdleMap() {
  BenchResult r;
  r.name = "idle-map";
  PlayedMap m(r.name, 11);
  r.error = m.error;
  if (!r.error.empty()) return r;
  Engine& e = *m.engine;
  // Untimed frames let the map come to rest first, so the start of play does not colour the
  // figures.
  for (int i = 0; i < kIdleSettleFrames; ++i) e.tick(app::EngineScenarioHost::kFrame, false);
  std::vector<double> tick, lib;
  for (int i = 0; i < kIdleTimedFrames; ++i) {
    const FrameTime t = m.timedFrame();
    tick.push_back(t.tick);
    lib.push_back(t.box2d);
  }
  const auto& st = e.physics().stats();
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(lib);
  r.note = "after 5 s; Box2D median " + fmtMs(r.baselineMs) + " ms; bodies " + std::to_string(st.bodies) + ", awake " +
           std::to_string(st.awakeBodies);
  return r;
}
