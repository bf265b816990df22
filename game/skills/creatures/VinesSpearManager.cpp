/*
 * Spreads vines from block to block and wears the overgrown blocks down, in two endless routines
 * that run while the component is enabled. GrowOn feeds both: it appends a block to
 * vinesWailSpear, from which the spread loop takes its next starting point, and to dameByVines,
 * round which the damage loop walks. VineSpear closes the circle by calling GrowOn for the
 * neighbours it finds. Either list can change while a routine waits, so both loops look at their
 * list afresh after each pause.
 */
#include "game/skills/creatures/VinesSpearManager.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/map/DataNature.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

namespace {

bool liveAndActive(const engine::Ref<BlockBase>& b) { return b && b->node()->activeInHierarchy(); }

// Growing and crushing vines creak; the catalogue's interval keeps it to one start a second.
void creak() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(audioEnum::VinesCreep, 0);
}

}  // namespace

void VinesSpearManager::InitOnAwakeFuction() {
  vineGrowOnLayer = engine::Layers::mask({"building1", "building2", "decorate"});
}

void VinesSpearManager::InitOnStartFuction() {
  if (GameManager* gm = GameManager::instance.get()) gm->onLoadMapEvent.add(this, [this] { ReSetDameByVinesList(); });
}

void VinesSpearManager::onDestroy() {
  if (GameManager* gm = GameManager::instance.get()) gm->onLoadMapEvent.remove(this);
}

void VinesSpearManager::onEnable() { StartLoops(); }

void VinesSpearManager::StartLoops() {
  startRoutine(VinesSpearAuto());
  startRoutine(DameBlockAttachVines());
}

// dameByVines is kept, so blocks already overgrown go on taking damage once the component is
// enabled again; only the spreading is forgotten.
void VinesSpearManager::onDisable() {
  stopAllRoutines();
  vinesWailSpear.clear();
}

void VinesSpearManager::ReSetDameByVinesList() {
  vinesWailSpear.clear();
  dameByVines.clear();
}

void VinesSpearManager::GrowOn(ICanGrowVines* target) {
  auto* block = dynamic_cast<BlockBase*>(target);
  if (!block) return;
  // Read before ICreateVines, so that the counter and the creak go only to a block that had no
  // vines until now.
  const bool fresh = !target->IIsHolderVines();
  target->ICreateVines();
  if (fresh) {
    ++blocksOvergrown_;
    creak();
  }
  vinesWailSpear.emplace_back(block);
  AddToListDameByVines(block);
}

// Steel that GrowOn refuses damage for is still on vinesWailSpear, so it can pass vines on without
// being crushed.
void VinesSpearManager::AddToListDameByVines(BlockBase* block) {
  if (block && !block->IsCantBrokenSteel()) dameByVines.emplace_back(block);
}

void VinesSpearManager::VineSpear(engine::Vec2 pos) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(pos, vinesSpearRadius, vineGrowOnLayer, true, hits_);
  int grown = 0;
  for (engine::Collider* c : hits_) {
    // Only blocks really overgrown count towards the limit; colliders skipped below use none of
    // it.
    if (grown >= maxVinesPerSpear) break;
    auto* target = c->node()->getComponentInParent<ICanGrowVines>();
    if (!target || target->IIsHolderVines()) continue;
    GrowOn(target);
    ++grown;
  }
}

engine::Routine VinesSpearManager::VinesSpearAuto() {
  auto& rng = engine::random();
  for (;;) {
    if (vinesWailSpear.empty()) {
      co_await engine::wait(0.5f);
      co_await engine::wait(0.2f);
      continue;
    }
    const int count = static_cast<int>(vinesWailSpear.size());
    // The random branch can pick the newest entry too: with 4 entries it is taken with a chance of
    // 3/5 + 2/5 * 1/4 = 0.7.
    const int index = rng.range(0, 5) < 3 ? count - 1 : rng.range(0, count);
    engine::Ref<BlockBase> tip = vinesWailSpear[index];
    // Taken out before VineSpear runs, because that appends to the same vector and index would no
    // longer be a sure guide to the tip.
    vinesWailSpear.erase(vinesWailSpear.begin() + index);
    if (liveAndActive(tip))
      if (engine::Node* vines = tip->IGetVinesTransform()) VineSpear(vines->position2());
    // Comes after the growth, so a block overgrown in this very step can be the one that drops
    // out.
    if (!vinesWailSpear.empty() && rng.range(0, 2) == 0)
      vinesWailSpear.erase(vinesWailSpear.begin() + rng.range(0, static_cast<int>(vinesWailSpear.size())));
    // 0.6 s varied by a tenth, plus the fixed 0.2 s, gives 0.74 to 0.86 s per step.
    co_await engine::wait(vinesSpearDelay * rng.range(0.9f, 1.1f));
    co_await engine::wait(0.2f);
  }
}

engine::Routine VinesSpearManager::DameBlockAttachVines() {
  int index = -1;
  for (;;) {
    if (dameByVines.empty()) {
      dameByVinesListEmptyInLastTime = true;
      co_await engine::wait(emptyListPause);
      continue;
    }
    if (dameByVinesListEmptyInLastTime) {
      dameByVinesListEmptyInLastTime = false;
      co_await engine::wait(emptyListPause);
      // A map load can empty the list during the pause.
      if (dameByVines.empty()) continue;
    }
    // Starting from -1 the walk begins at entry 0; a list that has shrunk below index + 1 also
    // sends it back to 0.
    index = index + 1 < static_cast<int>(dameByVines.size()) ? index + 1 : 0;
    engine::Ref<BlockBase> block = dameByVines[index];
    if (!liveAndActive(block)) {
      dameByVines.erase(dameByVines.begin() + index);
      --index;  // the entry that took its place is next
      co_await engine::nextFrame();
      continue;
    }
    block->Damage(DataNature::vinesDame);
    ++vineHits_;
    creak();
    // The hit may have changed the list (a break that disables blocks leaves their
    // entries in place; they go when the walk reaches them).
    if (block && block->IsDead()) {
      // Searched for again rather than erased at index, since Damage may have moved the entry.
      auto it = std::find_if(dameByVines.begin(), dameByVines.end(),
                             [&](const engine::Ref<BlockBase>& r) { return r.get() == block.get(); });
      if (it != dameByVines.end()) {
        const int at = static_cast<int>(it - dameByVines.begin());
        dameByVines.erase(it);
        // Keeps the walk from skipping a block: with index 3 and the dead entry at 1, the old
        // entry 4 moves to 3, so index must become 2.
        if (at <= index) --index;
      }
    }
    const float count = static_cast<float>(std::max<size_t>(dameByVines.size(), 1));
    // Seven blocks wait 3.5 / 7 = 0.5 s between hits; ten would get 0.35 s and are held at 0.4 s,
    // so a round then takes about 4 s.
    co_await engine::wait(std::max(vinesDameDelay / count, 0.4f));
    co_await engine::nextFrame();
  }
}

KESTRUNE_COMPONENT(VinesSpearManager, "VinesSpearManager");

}  // namespace Dovrel::Kestrune
