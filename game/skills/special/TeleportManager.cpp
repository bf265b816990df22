/*
 * Turns taps into pairs of portals. The reference currenTeleportGate is the whole state: when it
 * is empty the next tap places an entry, and when it is set the next tap places the exit and opens
 * the gate. PlaceAt and onDisable read it through WaitingGate, which first drops a gate whose node
 * is no longer active.
 */
#include "game/skills/special/TeleportManager.h"

#include <cmath>

#include "engine/core/InputLimits.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/special/TeleportGate.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void TeleportManager::ActiveSkill() {
  ShowFirstUseTutorial(SkillID::Teleport);
  SkillManagerCore::ActiveSkill();
}

void TeleportManager::ReleaseSkill() { PlaceAt(HelperFuction::GetMousePosInWorld()); }

TeleportGate* TeleportManager::WaitingGate() {
  TeleportGate* gate = currenTeleportGate.get();
  if (gate && !gate->node()->activeInHierarchy()) currenTeleportGate = {};
  return currenTeleportGate.get();
}

void TeleportManager::PlaceAt(Vec2 p) {
  // Written as a negated "within limits" test so that NaN is refused too: comparisons with NaN are
  // false, and a plain "greater than" test would let it through.
  if (!(std::abs(p.x) <= engine::limits::kMaxWorldCoordinate && std::abs(p.y) <= engine::limits::kMaxWorldCoordinate)) {
    engine::logWarn("TeleportManager: the tap is not over a map (%g, %g); no portal placed", p.x, p.y);
    return;
  }
  if (TeleportGate* gate = WaitingGate()) {
    gate->SetPortOut(p);
    gate->OpenGate();
    currenTeleportGate = {};
    return;
  }
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::TeleportGate));
  if (!n) return;
  n->setParent(pools.skillObjHolder());
  n->setActive(true);
  auto* gate = n->getComponent<TeleportGate>();
  if (!gate) {
    engine::logError("TeleportManager: the TeleportGate template has no TeleportGate component");
    PoolManager::Despawn(n, false);
    return;
  }
  // SetStart must come first, because it hides the entry that SetPortIn then shows.
  gate->SetStart();
  gate->SetPortIn(p);
  currenTeleportGate = engine::Ref<TeleportGate>(gate);
}

void TeleportManager::onDisable() {
  TeleportGate* gate = WaitingGate();
  if (!gate) return;
  // Cleared now, so that a tap during the shrink starts a new pair.
  currenTeleportGate = {};
  engine::Ref<Node> gateNode(gate->node());
  // Captures the node rather than the manager, so the despawn does not depend on the manager still
  // existing when the shrink ends.
  gate->ClosePortIn([gateNode] {
    if (Node* n = gateNode.get()) PoolManager::Despawn(n, false);
  });
}

void TeleportManager::onDestroy() {
  if (TeleportGate* gate = currenTeleportGate.get()) gate->StopPortInTweens();
  SkillManagerBase<TeleportManager>::onDestroy();
}

KESTRUNE_SKILL_MANAGER(TeleportManager, "TeleportManager", SkillID::Teleport);

}  // namespace Dovrel::Kestrune
