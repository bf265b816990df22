#include "tools/bench/disasters.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/disasters/IceColumn.h"
#include "game/skills/disasters/QuakeManager.h"
#include "game/skills/disasters/ThunderManager.h"
#include "game/skills/disasters/Volcano.h"
#include "game/world/ObjectBase.h"
#include "tools/bench/skill_row.h"

using namespace engine;

namespace {

constexpr float kMovedDistance = 1.0f;  // a block this far from where it stood counts as moved
constexpr float kRisenHeight = 5;       // ... and this far above it counts as risen
constexpr int kRiseSampleFrames = 10;   // how often the timed frames look for risen objects

// What the skill did to the map's objects over the timed frames.
struct Outcome {
  int moved = 0;   // more than kMovedDistance from where they stood
  int broken = 0;  // dead or switched off
  int risen = 0;   // at some frame more than kRisenHeight above where they stood
};

// The map's objects where they stood before the tap, and what became of them.
struct Watch {
  std::vector<Dovrel::Kestrune::ObjectBase*> objects;
  std::vector<Vec2> startPos;
  std::vector<char> rose;
  int frame = 0;
  Outcome out;
};

// One skill tapped at the middle of the view over the largest map's middle; `work` names
// what is missing from the skill's own work ("" when it happened).
BenchResult disasterRow(const char* name, const char* skill, const std::function<std::string(const Outcome&)>& work) {
  auto w = std::make_shared<Watch>();
  SkillRow row;
  row.name = name;
  row.steps = R"({"do": "camera", "center": [{mid}, -5], "size": 45}, {"do": "selectSkill", "skill": ")" +
              std::string(skill) + R"("}, {"do": "wait", "frames": 2})";
  row.armed = [w] {
    if (auto* maps = Dovrel::Kestrune::MapManager::instance.get(); maps && maps->LoadFromFile)
      maps->LoadFromFile->getComponentsInChildren(w->objects, true);
    for (auto* ob : w->objects) w->startPos.push_back(ob->node()->position2());
    w->rose.assign(w->objects.size(), 0);
  };
  row.use = R"({"do": "tap", "screen": [640, 360]})";
  row.eachFrame = [w] {
    if (w->frame++ % kRiseSampleFrames) return;
    for (size_t k = 0; k < w->objects.size(); ++k)
      w->rose[k] |= w->objects[k]->node()->position2().y > w->startPos[k].y + kRisenHeight;
  };
  row.check = [w, skill, work]() -> std::string {
    Outcome& out = w->out;
    for (size_t i = 0; i < w->objects.size(); ++i) {
      out.risen += w->rose[i];
      if (w->objects[i]->IsDead() || !w->objects[i]->node()->activeInHierarchy()) ++out.broken;
      else if (Vec2::distance(w->objects[i]->node()->position2(), w->startPos[i]) > kMovedDistance) ++out.moved;
    }
    if (out.moved + out.broken == 0) return std::string(skill) + " moved and broke nothing on the map";
    return work(out);
  };
  row.note = [w] {
    return "of " + std::to_string(w->objects.size()) + " map objects " + std::to_string(w->out.moved) + " moved, " +
           std::to_string(w->out.broken) + " broken, " + std::to_string(w->out.risen) + " risen";
  };
  return runSkillRow(row);
}

}  // namespace

BenchResult benchSkillTornado() {
  return disasterRow("skill-tornado", "Tornado", [](const Outcome& o) {
    return o.risen > 0 ? std::string() : std::string("the tornado lifted nothing");
  });
}

BenchResult benchSkillQuake() {
  return disasterRow("skill-quake", "Quake", [](const Outcome&) {
    auto* q = Dovrel::Kestrune::QuakeManager::instance.get();
    return q && q->blocksThrown() > 0 ? std::string() : std::string("the quake threw no blocks");
  });
}

BenchResult benchSkillVolcano() {
  return disasterRow("skill-volcano", "Volcano", [](const Outcome&) {
    int lava = 0;
    bool erupted = false;
    if (auto* pools = Dovrel::Kestrune::PoolManager::instance.get())
      for (Node* c : pools->skillObjHolder()->children())
        if (auto* v = c->getComponent<Dovrel::Kestrune::Volcano>()) {
          lava += v->lavaThrown();
          erupted |= std::string(v->phase()) != "rising" && std::string(v->phase()) != "idle";
        }
    return erupted && lava > 0 ? std::string() : std::string("the volcano did not erupt and throw lava");
  });
}

BenchResult benchSkillThunder() {
  return disasterRow("skill-thunder", "Thunder", [](const Outcome&) {
    auto* m = Dovrel::Kestrune::ThunderManager::instance.get();
    return m && m->bolts() > 0 ? std::string() : std::string("no bolt struck");
  });
}

BenchResult benchSkillIce() {
  return disasterRow("skill-ice", "Ice", [](const Outcome& o) {
    // The column has shattered by the end: it counts its rises (what it shoved up is a
    // handful of blocks, too few to tell on its own). The row's own check asks that it
    // moved or broke blocks.
    const int rises = Dovrel::Kestrune::IceColumn::iceColumnIndex;
    return rises > 0 || o.risen > 0 ? std::string() : std::string("no ice column rose under the city");
  });
}
