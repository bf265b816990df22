#include "tools/bench/vines.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/NutOfVinesManager.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/BlockBase.h"
#include "tools/bench/skill_run.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kNuts = 10;
constexpr int kTimedFrames = 1500;  // 30 s at 0.02 s per frame

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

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
  for (int i = 0; i < kNuts && !walls.empty(); ++i) {
    BlockBase* w = walls[std::min(walls.size() - 1, (walls.size() * (2 * i + 1)) / (2 * kNuts))];
    out.push_back(w->node()->position2());
  }
  return out;
}

}  // namespace

BenchResult benchSkillVines() {
  BenchResult r;
  r.name = "skill-vines";
  SkillRun idle = runSkillOnLargestMap(17, "NutOfVines", [] { return std::vector<Vec2>{}; }, kTimedFrames);
  int nuts = -1, overgrown = 0, hits = 0;
  SkillRun vines = runSkillOnLargestMap(17, "NutOfVines", wallsAcrossTheCity, kTimedFrames, [&] {
    if (nuts < 0) {
      nuts = 0;
      if (auto* skill = NutOfVinesManager::instance.get())
        for (const auto& n : skill->nutOfVineExited) nuts += n && n->node()->activeInHierarchy();
    }
    if (const VinesSpearManager* m = VinesSpearManager::instance.get()) {
      overgrown = m->blocksOvergrown();
      hits = m->vineHits();
    }
  });
  r.error = !vines.error.empty() ? vines.error : idle.error;
  if (!r.error.empty()) return r;
  if (nuts < kNuts || hits == 0 || overgrown <= nuts) {
    r.error = "the vines did not grow (nuts " + std::to_string(nuts) + ", blocks overgrown " +
              std::to_string(overgrown) + ", vine hits " + std::to_string(hits) + ")";
    return r;
  }
  r.medianMs = medianOf(vines.tick);
  r.p99Ms = percentileOf(vines.tick, 0.99);
  r.maxMs = maxOf(vines.tick);
  r.baselineMs = medianOf(idle.tick);
  r.note = "baseline: the same map without nuts; Box2D median " + fmt(medianOf(vines.box2d)) + " ms; nuts " +
           std::to_string(nuts) + ", blocks overgrown " + std::to_string(overgrown) + ", vine hits " +
           std::to_string(hits);
  return r;
}
