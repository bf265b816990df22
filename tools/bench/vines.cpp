/*
 * Plays the same map twice, first without taps and then with nuts planted on walls, and compares
 * the two medians. The tap points are picked from the loaded map by sorting its walls from left to
 * right. During the second run a shared record collects the counts after each frame, and the row's
 * check and note read it afterwards.
 */
#include "tools/bench/vines.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/NutOfVinesManager.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/BlockBase.h"
#include "tools/bench/skill_row.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kNuts = 10;
constexpr double kSeconds = 30;

// Standing walls with a vine size, one per tenth of the city from left to right.
std::vector<Vec2> wallsAcrossTheCity() {
  std::vector<Vec2> out;
  auto* maps = MapManager::instance.get();
  if (!maps || !maps->LoadFromFile) return out;
  std::vector<BlockBase*> blocks;
  maps->LoadFromFile->getComponentsInChildren(blocks, false);
  std::vector<BlockBase*> walls;
  for (BlockBase* b : blocks)
    if ((b->ID == NodeID::BrickWall || b->ID == NodeID::StoneWall || b->ID == NodeID::WoodenWall) &&
        DataBlock::vinesSizeInBlock.contains(b->ID))
      walls.push_back(b);
  std::sort(walls.begin(), walls.end(),
            [](BlockBase* a, BlockBase* b) { return a->node()->position2().x < b->node()->position2().x; });
  // Takes the middle wall of each tenth of the sorted list: 100 walls give the indices 5, 15, up
  // to 95. With fewer than ten walls some repeat: 3 walls give 0 for the first point and 2 for the
  // last. No walls give no points.
  for (int i = 0; i < kNuts && !walls.empty(); ++i) {
    BlockBase* w = walls[std::min(walls.size() - 1, (walls.size() * (2 * i + 1)) / (2 * kNuts))];
    out.push_back(w->node()->position2());
  }
  return out;
}

}  // namespace

BenchResult benchSkillVines() {
  // The same map, skill and time without the taps: what the vines add.
  SkillRow idle;
  idle.name = "skill-vines-idle";
  idle.seed = 17;
  idle.steps = R"({"do": "selectSkill", "skill": "NutOfVines"}, {"do": "wait", "frames": 2})";
  idle.seconds = kSeconds;
  const BenchResult without = runSkillRow(idle);
  // A failed idle run is returned under its own name, and the row with nuts is not played.
  if (!without.error.empty()) return without;

  struct Growth {
    // -1 means that the nuts have not been counted yet.
    int nuts = -1, overgrown = 0, hits = 0;
  };
  // The callbacks are copied into the row, so they share one record through the pointer.
  auto g = std::make_shared<Growth>();
  SkillRow row = idle;
  row.name = "skill-vines";
  // Called with the map already loaded, which the wall search needs. The reference to `idle` holds
  // because the row runs before this function returns.
  row.prepare = [&idle](float) {
    std::string steps = idle.steps;
    for (Vec2 p : wallsAcrossTheCity()) {
      const std::string at = std::to_string(p.x) + ", " + std::to_string(p.y);
      steps += R"(, {"do": "camera", "center": [)" + at + R"(], "size": 30}, {"do": "tap", "world": [)" + at +
               R"(]}, {"do": "wait", "frames": 12})";
    }
    return steps;
  };
  row.eachFrame = [g] {
    // The nuts are counted once, after the first frame of the loop; later changes to the list do
    // not alter the number.
    if (g->nuts < 0) {
      g->nuts = 0;
      if (auto* skill = NutOfVinesManager::instance.get())
        for (const auto& n : skill->nutOfVineExited) g->nuts += n && n->node()->activeInHierarchy();
    }
    // These overwrite the last values; if the manager is gone, the last ones seen remain.
    if (const VinesSpearManager* m = VinesSpearManager::instance.get()) {
      g->overgrown = m->blocksOvergrown();
      g->hits = m->vineHits();
    }
  };
  row.check = [g]() -> std::string {
    // More blocks than nuts must be overgrown: with ten nuts, at least eleven.
    if (g->nuts >= kNuts && g->hits > 0 && g->overgrown > g->nuts) return "";
    return "the vines did not grow (nuts " + std::to_string(g->nuts) + ", blocks overgrown " +
           std::to_string(g->overgrown) + ", vine hits " + std::to_string(g->hits) + ")";
  };
  row.note = [g] {
    return "nuts " + std::to_string(g->nuts) + ", blocks overgrown " + std::to_string(g->overgrown) + ", vine hits " +
           std::to_string(g->hits);
  };
  BenchResult r = runSkillRow(row);
  if (!r.error.empty()) return r;
  // The ratio is against Box2D's step, as for every skill row; the map without nuts shows
  // what the vines add to a city at rest.
  char vsIdle[32];
  // Medians of 6 ms with nuts and 2 ms without give "3.00"; a zero idle median gives "0.00"
  // instead of a division by zero.
  std::snprintf(vsIdle, sizeof vsIdle, "%.2f", without.medianMs > 0 ? r.medianMs / without.medianMs : 0.0);
  r.note = "the same map without nuts: " + fmtMs(without.medianMs) + " ms (this row " + vsIdle + " x); " + r.note;
  return r;
}
