/*
 * Runs bench rows for skills used near the middle of a map and decides for each whether the skill
 * did its work. A row is a SkillRow filled with JSON scenario steps and callbacks, then handed to
 * runSkillRow, whose result is returned as it is. Callbacks of one row share state through a
 * shared_ptr captured by value, so what one records another can judge at the end. Missiles, bombs
 * and trucks are found by polling the pool manager's holder for active actors, and a strike is
 * noticed as a change in an actor's explode flag between two polls.
 */
#include "tools/bench/military_b.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/skills/military/C4Bomb.h"
#include "game/skills/military/AH64ApacheMissile.h"
#include "game/skills/military/C130HerculesBomb.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/DroneBomb.h"
#include "game/skills/military/K300PBastionMissile.h"
#include "game/skills/military/K300PTruck.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/RocketArtilleryTruck.h"
#include "game/core/PoolManager.h"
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
  // Ordered by horizontal distance alone, so the greedy pass below works from the middle outwards;
  // height plays no part in the order.
  std::sort(all.begin(), all.end(), [midX](BlockBase* a, BlockBase* b) {
    return std::abs(a->node()->position2().x - midX) < std::abs(b->node()->position2().x - midX);
  });
  std::vector<Vec2> out;
  for (BlockBase* b : all) {
    if (out.size() == n) break;
    const Vec2 p = b->node()->position2();
    // Spacing is measured in two dimensions, against the points already taken and not the rejected
    // ones. With `apart` 1.5, `midX` 0 and blocks at x = 0, 1 and 2 on one level, the first is
    // taken, the second rejected at distance 1 and the third taken at distance 2. If the blocks
    // run out, fewer than `n` points come back.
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
    // Every tap brings its own leading comma, so the step list stays well formed however many
    // blocks were found. A shortage shows up later, in `check`, as a wrong number of charges.
    for (Vec2 p : blocksNear(mid, kCharges, 1.5f)) steps += R"(, {"do": "tap", "world": )" + point(p) + "}";
    return steps;
  };
  row.armed = [charges] {
    // A copy of the manager's list, so that charges dropping out of the original later can still
    // be counted.
    if (C4Manager* m = C4Manager::instance.get()) *charges = m->bombActiving;
  };
  row.use = R"({"do": "press", "ui": "TriggerC4Button"})";
  row.check = [charges]() -> std::string {
    // Each charge goes off, unless an earlier blast took its block, and the charge with
    // it, first (the chain skips charges already back in their pool).
    int fired = 0, taken = 0;
    for (auto& c : *charges) {
      // The flag is tested first, so a charge that exploded counts as fired even if its node is
      // already inactive. One that has neither exploded nor gone adds to neither sum, and the
      // check fails on it.
      if (c && c->isExplode) ++fired;
      else if (!c || !c->node()->activeInHierarchy()) ++taken;
    }
    // Six fired and four taken pass. Four fired and six taken fail, being under half of ten, and
    // nine fired with one left over fail because the sum is 9.
    if (charges->size() != kCharges || fired + taken != static_cast<int>(kCharges) || fired < static_cast<int>(kCharges) / 2 ||
        brokenMapBlocks() == 0)
      return "placed " + std::to_string(charges->size()) + " charges, " + std::to_string(fired) + " went off, " +
             std::to_string(taken) + " taken with their blocks, blocks broken " + std::to_string(brokenMapBlocks());
    return "";
  };
  return runSkillRow(row);
}

namespace {

// The middle of the view at the starting zoom over the map's middle.
std::string cameraAtMiddle(float mid) {
  return R"({"do": "camera", "center": [)" + std::to_string(mid) + R"(, 0], "size": 40})";
}

// Looks at the holder's direct children and keeps those whose own node is switched on. A missing
// pool manager or holder gives an empty list, the same answer as no live actors. The pointers are
// raw, so callers that need an actor in a later frame keep it in a Ref.
template <class T>
std::vector<T*> liveSkillActors() {
  std::vector<T*> out;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools || !pools->skillObjHolder()) return out;
  for (Node* c : pools->skillObjHolder()->children())
    if (auto* a = c->getComponent<T>(); a && c->activeSelf()) out.push_back(a);
  return out;
}

}  // namespace

BenchResult benchSkillArtillery() {
  auto truck = std::make_shared<Ref<RocketArtilleryTruck>>();
  auto frames = std::make_shared<int>(0);
  SkillRow row;
  row.name = "skill-artillery";
  row.prepare = [](float mid) {
    return cameraAtMiddle(mid) + R"(, {"do": "selectSkill", "skill": "rocketArtillery"}, {"do": "wait", "frames": 2})";
  };
  row.use = R"({"do": "tap", "world": [{mid}, -15]})";
  row.seconds = 20;
  // Besides testing for the end, this finds the truck and holds on to it, so the rocket count can
  // still be read once the truck is no longer among the live actors.
  row.done = [truck, frames] {
    if (!*truck) {
      auto trucks = liveSkillActors<RocketArtilleryTruck>();
      if (!trucks.empty()) *truck = Ref<RocketArtilleryTruck>(trucks.front());
    }
    bool flying = false;
    for (auto* r : liveSkillActors<RocketArtilleryMissile>()) flying = flying || !r->isExplode;
    // The increment stands first so that it runs on every call, whatever the other conditions say.
    // The earliest possible true is on call 501.
    return ++*frames > 500 && *truck && (*truck)->rocketsFired == 6 && !flying;
  };
  // Looks for flying rockets again instead of relying on `done`, because the row can also end on
  // its time limit with the salvo unfinished.
  row.check = [truck]() -> std::string {
    const int fired = *truck ? (*truck)->rocketsFired : 0;
    bool flying = false;
    for (auto* r : liveSkillActors<RocketArtilleryMissile>()) flying = flying || !r->isExplode;
    if (fired != 6 || flying || damagedMapObjects() == 0)
      return "rockets fired " + std::to_string(fired) + (flying ? ", some still flying" : "") +
             ", objects damaged " + std::to_string(damagedMapObjects());
    return "";
  };
  return runSkillRow(row);
}

namespace {

// A raid called by a tap at the middle; the row fails unless blasts of class T (counted
// as actors of T that were live and then left) hit the map.
template <class T>
BenchResult raidRow(const char* name, const char* skill) {
  auto live = std::make_shared<std::vector<Ref<T>>>();
  auto blasts = std::make_shared<int>(0);
  SkillRow row;
  row.name = name;
  // `skill` is captured as a bare pointer, so it must outlive the row; the string literals passed
  // below do.
  row.prepare = [skill](float mid) {
    return cameraAtMiddle(mid) + R"(, {"do": "selectSkill", "skill": ")" + std::string(skill) +
           R"("}, {"do": "wait", "frames": 2})";
  };
  row.use = R"({"do": "tap", "world": [{mid}, -15]})";
  // `live` holds the actors that had not exploded at the last poll, so the count must come before
  // the refill. With two in flight, if one explodes by the next frame, `blasts` becomes 1 and only
  // the other is put back, so the same blast is not counted twice.
  row.eachFrame = [live, blasts] {
    for (auto& r : *live) *blasts += r && r->isExplode;
    live->clear();
    for (T* a : liveSkillActors<T>())
      if (!a->isExplode) live->emplace_back(a);
  };
  row.check = [blasts]() -> std::string {
    if (*blasts == 0 || damagedMapObjects() == 0)
      return "blasts " + std::to_string(*blasts) + ", objects damaged " + std::to_string(damagedMapObjects());
    return "";
  };
  row.note = [blasts] { return "blasts " + std::to_string(*blasts); };
  return runSkillRow(row);
}

}  // namespace

BenchResult benchSkillApache() { return raidRow<AH64ApacheMissile>("skill-apache", "AH64Apache"); }
BenchResult benchSkillC130() { return raidRow<C130HerculesBomb>("skill-c130", "C130Hercules"); }
BenchResult benchSkillDrones() { return raidRow<DroneBomb>("skill-drones", "DroneBomb"); }

BenchResult benchSkillK300P() {
  constexpr int kFramesAfterStrikes = 100;  // 2 s at 0.02 s per frame
  struct Strikes {
    Ref<K300PTruck> truck;
    std::vector<Ref<K300PBastionMissile>> flying;
    int struck = 0, framesAfter = 0;
  };
  auto s = std::make_shared<Strikes>();
  SkillRow row;
  row.name = "skill-k300p";
  row.prepare = [](float mid) {
    return cameraAtMiddle(mid) + R"(, {"do": "selectSkill", "skill": "K300PBastion"}, {"do": "wait", "frames": 2})";
  };
  row.use = R"({"do": "tap", "world": [{mid}, -15]})";
  // The truck drives in and raises its launcher first: the timing starts with the first
  // missile's launch and ends 2 s after the second strike.
  row.seconds = 40;
  // Stays false until `eachFrame` has found the truck, since nothing else sets it.
  row.timedFrom = [s] { return s->truck && s->truck->missilesLaunched > 0; };
  row.eachFrame = [s] {
    if (!s->truck) {
      auto trucks = liveSkillActors<K300PTruck>();
      if (!trucks.empty()) s->truck = Ref<K300PTruck>(trucks.front());
    }
    // Counted as in `raidRow`: a missile is listed only if it was unexploded at the previous poll,
    // so one strike adds one.
    for (auto& m : s->flying) s->struck += m && m->isExplode;
    s->flying.clear();
    for (K300PBastionMissile* m : liveSkillActors<K300PBastionMissile>())
      if (!m->isExplode) s->flying.emplace_back(m);
    // Starts in the same call that counts the second strike and then grows by one per call; `done`
    // turns true when it reaches 101.
    s->framesAfter += s->struck >= 2;
  };
  row.done = [s] { return s->framesAfter > kFramesAfterStrikes; };
  row.check = [s]() -> std::string {
    if (s->struck < 2 || damagedMapObjects() == 0)
      return "missiles launched " + std::to_string(s->truck ? s->truck->missilesLaunched : 0) + ", struck " +
             std::to_string(s->struck) + ", objects damaged " + std::to_string(damagedMapObjects());
    return "";
  };
  row.note = [] { return std::string("from the first launch to 2 s after the second strike"); };
  return runSkillRow(row);
}
