/*
 * Times a populated map while its people walk and then while an atom bomb goes off among them. One
 * list of people is collected at the start and its dead are counted before and after the bomb,
 * which both finds the impact and decides whether the row passes. The walking and blast frames go
 * into the same two series, game tick and Box2D step, from which the result's figures are drawn.
 */
#include "tools/bench/people_city.h"

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/people/HumanControl.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/skill_row.h"

using namespace engine;
using Dovrel::Kestrune::HumanControl;
using Dovrel::Kestrune::MapManager;

namespace {

constexpr int kWalkFrames = 500;     // 10 s at 0.02 s per frame
constexpr int kAfterFrames = 500;    // 10 s after the impact
constexpr int kMaxFramesToImpact = 750;

std::vector<HumanControl*> people() {
  std::vector<HumanControl*> out;
  if (MapManager* maps = MapManager::instance.get(); maps && maps->LoadFromFile)
    maps->LoadFromFile->getComponentsInChildren(out, true);
  return out;
}

int dead(const std::vector<HumanControl*>& all) {
  int n = 0;
  for (HumanControl* h : all) n += h->isDead;
  return n;
}

}  // namespace

BenchResult benchPeopleCity() {
  BenchResult r;
  r.name = "people-city";
  PlayedMap m(r.name, 17);
  r.error = m.error;
  if (!r.error.empty()) return r;
  Engine& e = *m.engine;
  // Collected once and used to the end, so these raw pointers must stay valid after their people
  // die; `dead` reads every one of them again in each frame until the impact.
  const std::vector<HumanControl*> all = people();
  if (all.size() < 20) {
    r.error = "the map has " + std::to_string(all.size()) + " people";
    return r;
  }
  int humanBodies = 0;
  for (HumanControl* h : all) humanBodies += static_cast<int>(h->partsRb2.size());

  std::vector<double> tick, box2d;
  // Both series grow together, so the Box2D baseline covers exactly the frames the tick figures
  // cover.
  auto timedFrame = [&] {
    const FrameTime t = m.timedFrame();
    tick.push_back(t.tick);
    box2d.push_back(t.box2d);
  };
  for (int i = 0; i < kWalkFrames; ++i) timedFrame();
  // Read before the bomb is chosen, so the note describes the walking crowd and not the wreckage.
  const int walkedBodies = e.physics().stats().bodies, awakeWalking = e.physics().stats().awakeBodies;
  const int deadBefore = dead(all);

  r.error = m.play(R"({"do": "camera", "center": [)" + std::to_string(m.middleX) +
                   R"(, -5], "size": 45}, {"do": "selectSkill", "skill": "atomBomb"}, {"do": "wait", "frames": 2})");
  if (!r.error.empty()) return r;
  const Vec2 centre = e.renderer().outputSize() * 0.5f;
  // A frame runs between press and release so that the two fall in different frames. That frame is
  // not timed; timing resumes after the release.
  m.host->touchBegin(centre);
  m.host->frame();
  m.host->touchEnd(centre);
  int impact = -1;
  // The first new death stands for the impact. If it comes at i = 120, the loop ends at i = 620,
  // 500 frames later. With no death it gives up at i = 750, and `impact` stays -1 for the error
  // below.
  for (int i = 0;; ++i) {
    timedFrame();
    if (impact < 0) {
      if (dead(all) > deadBefore) impact = i;
      else if (i >= kMaxFramesToImpact) break;
    } else if (i >= impact + kAfterFrames) {
      break;
    }
  }
  const int deadAfter = dead(all);
  if (impact < 0 || deadAfter <= deadBefore) {
    r.error = "the atom bomb killed nobody (" + std::to_string(deadAfter) + " dead)";
    return r;
  }
  r.medianMs = medianOf(tick);
  r.p99Ms = percentileOf(tick, 0.99);
  r.maxMs = maxOf(tick);
  r.baselineMs = medianOf(box2d);
  r.note = std::to_string(all.size()) + " people, " + std::to_string(humanBodies) + " human bodies of " +
           std::to_string(walkedBodies) + " (" + std::to_string(awakeWalking) + " awake after 10 s of walking); " +
           std::to_string(deadBefore) + " dead before the blast, " + std::to_string(deadAfter) +
           " after; Box2D median " + fmtMs(r.baselineMs) + " p99 " + fmtMs(percentileOf(box2d, 0.99)) + " ms; " +
           std::to_string(tick.size()) + " frames";
  return r;
}
