/*
 * Plants a pooled nut on the tapped block and lets vines grow on the blocks around it. A tap must
 * pass the spacing test and find a block before a nut is taken from the pool. The nut is then tied
 * to its block through the block's death event, and VinesSpearManager takes over the growth.
 */
#include "game/skills/creatures/NutOfVinesManager.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/creatures/NutOfVines.h"
#include "game/skills/creatures/VinesSpearManager.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

void NutOfVinesManager::InitInAwake() {
  vineGrowOnLayer = engine::Layers::mask({"building1", "building2", "decorate"});
}

void NutOfVinesManager::ReleaseSkill() { SetNutOfVines(HelperFuction::GetMousePosInWorld()); }

NutOfVines* NutOfVinesManager::SetNutOfVines(engine::Vec2 pos) {
  // Entries whose nut no longer exists must go first, as the loop below uses each one unchecked.
  std::erase_if(nutOfVineExited, [](const engine::Ref<NutOfVines>& n) { return !n; });
  // A nut back in the pool may still be listed, but being inactive it does not block a new
  // planting.
  for (const auto& n : nutOfVineExited)
    if (n->node()->activeInHierarchy() && (n->node()->position2() - pos).length() < minSpaceBetweenNuts) return nullptr;

  auto* world = engine::PhysicsWorld::currentOrNull();
  PoolManager* pools = PoolManager::instance.get();
  if (!world || !pools) return nullptr;
  // Two searches: this one picks the single block that carries the nut, the wider one below
  // gathers the blocks to overgrow.
  engine::Collider* stick = world->overlapCircle(pos, stickRadius, vineGrowOnLayer, true);
  if (!stick) return nullptr;
  world->overlapCircleAll(pos, VinesSpearManager::vinesSpearRadius, vineGrowOnLayer, true, hits_);
  if (hits_.empty()) return nullptr;

  engine::Node* n = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::NutOfVines));
  auto* nut = n ? n->getComponent<NutOfVines>() : nullptr;
  if (!nut) return nullptr;
  engine::Node* block = stick->node();
  n->setParent(block, true);
  n->setPosition(engine::Vec3(pos, 0));
  n->setRotation(engine::random().range(-10.0f, 10.0f));
  n->setActive(true);
  nut->RootSpearAround();
  // The pool can hand out a nut that is already listed, so it is added only if absent.
  if (std::none_of(nutOfVineExited.begin(), nutOfVineExited.end(),
                   [nut](const engine::Ref<NutOfVines>& r) { return r.get() == nut; }))
    nutOfVineExited.emplace_back(nut);

  if (auto* base = block->getComponentInParent<BlockBase>()) {
    // The nut falls with its block: back to the pool when the block breaks.
    engine::Ref<engine::Node> self(n);
    // The earlier handler is kept and run first, so several nuts on one block all return: with two
    // nuts, the second one's handler calls the first one's.
    auto before = std::move(base->onDeadEvent_CallAndResetThisEvent);
    base->onDeadEvent_CallAndResetThisEvent = [self, before] {
      if (before) before();
      engine::Node* nutNode = self.get();
      // The nut may have been destroyed before its block breaks.
      if (!nutNode) return;
      // Taken off the block before despawning, so the pooled nut does not stay under a broken
      // block.
      if (PoolManager* p = PoolManager::instance.get()) nutNode->setParent(p->skillObjHolder());
      PoolManager::Despawn(nutNode, false);
    };
  }

  // A block that already carries vines is not overgrown (nor crushed) a second time.
  if (VinesSpearManager* vines = VinesSpearManager::instance.get())
    for (engine::Collider* c : hits_)
      if (auto* target = c->node()->getComponentInParent<ICanGrowVines>(); target && !target->IIsHolderVines())
        vines->GrowOn(target);
  return nut;
}

KESTRUNE_SKILL_MANAGER(NutOfVinesManager, "NutOfVinesManager", SkillID::NutOfVines);

}  // namespace Dovrel::Kestrune
