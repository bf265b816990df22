/*
 * Answers taps with a jet of flame and keeps the cylinder usable after it breaks. ClickOn decides
 * whether a tap counts, records its time and starts FireJet, which ignites objects after a short
 * delay and later stops the flame. Several jets can overlap, and lastTimeCallFire tells each one
 * whether a newer tap has taken over. OnBrokenEvent replaces the base handling without calling it.
 */
#include "game/fire/IndustrialGasCylindersNode.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"

namespace Dovrel::Kestrune {

void IndustrialGasCylindersNode::onCreate() {
  BlockBase::onCreate();
  if (engine::Node* n = HelperFuction::FindFirstChildWithName(node(), "fireEffect"))
    fireEffect = n->getComponent<engine::ParticleSystem>();
  // The mask is shared by the whole class, so only the first cylinder looks it up.
  if (burnLayer == -1) burnLayer = TagAndLayerHolder::GetFireCanHitLayers();
}

void IndustrialGasCylindersNode::ClickOn() {
  const float now = engine::time().now();
  // hasJet_ lets a dead cylinder's first tap through even in the first 4 s of game time, when
  // lastTimeCallFire is still its initial 0.
  if (health() <= 0 && hasJet_ && now < lastTimeCallFire + deadTapDelay) return;
  hasJet_ = true;
  lastTimeCallFire = now;
  if (fireEffect) fireEffect->play();
  startRoutine(FireJet());
}

engine::Routine IndustrialGasCylindersNode::FireJet() {
  co_await engine::wait(0.15);
  ++jets;
  if (auto* world = engine::PhysicsWorld::currentOrNull()) {
    world->overlapCircleAll(node()->position2(), jetRadius, burnLayer, true, hits_);
    for (engine::Collider* c : hits_) {
      if (c->node() == node()) continue;
      if (engine::random().range(0, 2) != 0) continue;
      if (auto* burnable = c->node()->getComponent<ObjectBase>()) burnable->IStartBurn();
    }
  }
  // The jet's flame is a looping effect: it blows for a second.
  co_await engine::wait(0.85);
  // Only the newest jet stops the flame. With taps at 0 and 0.5 s, the first jet wakes at 1.0,
  // finds 1.49 not reached and leaves the flame on; the second stops it at 1.5. The 0.99 leaves a
  // little slack for rounding.
  if (fireEffect && engine::time().now() >= lastTimeCallFire + 0.99f) fireEffect->stop();
}

void IndustrialGasCylindersNode::OnCrackedEvent() { stopAllRoutines(); }

void IndustrialGasCylindersNode::OnBrokenEvent() {
  if (onDeadEvent_CallAndResetThisEvent) {
    // Moved out and cleared before the call, so it runs once and a new callback set from inside it
    // is not wiped.
    auto callback = std::move(onDeadEvent_CallAndResetThisEvent);
    onDeadEvent_CallAndResetThisEvent = nullptr;
    callback();
  }
  if (fireEffect) fireEffect->node()->setActive(false);
  node()->setLocalScale(0.75f);
  if (mainSprite) mainSprite->color = GameManager::spriteFewObjectBrockenColor;
}

KESTRUNE_COMPONENT(IndustrialGasCylindersNode, "IndustrialGasCylindersNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
