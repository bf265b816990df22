#include "tools/bench/military_b.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/skills/military/C4Bomb.h"
#include "game/skills/military/C4Manager.h"
#include "game/world/BlockBase.h"
#include "tools/bench/skill_row.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

// World points of `n` standing blocks nearest to x = `midX`, at least `apart` from one another.
std::vector<Vec2> blocksNear(float midX, size_t n, float apart) {
  std::vector<BlockBase*> all;
  if (auto* maps = MapManager::instance.get(); maps && maps->LoadFromFile)
    maps->LoadFromFile->getComponentsInChildren(all, false);
  std::sort(all.begin(), all.end(), [midX](BlockBase* a, BlockBase* b) {
    return std::abs(a->node()->position2().x - midX) < std::abs(b->node()->position2().x - midX);
  });
  std::vector<Vec2> out;
  for (BlockBase* b : all) {
    if (out.size() == n) break;
    const Vec2 p = b->node()->position2();
    if (b->IsDead() || std::any_of(out.begin(), out.end(), [&](Vec2 q) { return Vec2::distance(p, q) < apart; }))
      continue;
    out.push_back(p);
  }
  return out;
}

std::string point(Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

}  // namespace

BenchResult benchSkillC4() {
  constexpr size_t kCharges = 10;
  auto charges = std::make_shared<std::vector<Ref<C4Bomb>>>();
  SkillRow row;
  row.name = "skill-c4";
  row.prepare = [](float mid) {
    std::string steps = R"({"do": "camera", "center": [)" + std::to_string(mid) +
                        R"(, -15], "size": 25}, {"do": "selectSkill", "skill": "C4"}, {"do": "wait", "frames": 2})";
    for (Vec2 p : blocksNear(mid, kCharges, 1.5f)) steps += R"(, {"do": "tap", "world": )" + point(p) + "}";
    return steps;
  };
  row.armed = [charges] {
    if (C4Manager* m = C4Manager::instance.get()) *charges = m->bombActiving;
  };
  row.use = R"({"do": "press", "ui": "TriggerC4Button"})";
  row.check = [charges]() -> std::string {
    int fired = 0;
    for (auto& c : *charges) fired += c && c->isExplode;
    if (charges->size() != kCharges || fired != static_cast<int>(kCharges) || brokenMapBlocks() == 0)
      return "placed " + std::to_string(charges->size()) + " charges, " + std::to_string(fired) +
             " went off, blocks broken " + std::to_string(brokenMapBlocks());
    return "";
  };
  return runSkillRow(row);
}
