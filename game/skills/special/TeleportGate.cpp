/*
 * Carries objects from an entry portal to an exit portal and keeps their offset from the portal
 * centre. After onCreate has cached the template's parts, the owner calls SetStart, SetPortIn,
 * SetPortOut and OpenGate in that order. OpenGate enables the root collider after a delay, and
 * from then on onTriggerBegin picks the node to move and passes it to Teleport. The collider's
 * enabled flag is the gate's open state; there is no separate one.
 */
#include "game/skills/special/TeleportGate.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/BlockBase.h"
#include "game/world/ITeleportable.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// A missing child is logged and gives an empty reference, which is why the later steps test their
// parts for null.
engine::Ref<Node> child(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  if (!n) engine::logWarn("TeleportGate: the template has no \"%s\"", name);
  return engine::Ref<Node>(n);
}

void show(Node* n, bool on) {
  if (n) n->setActive(on);
}

// The scale is set on every placement because a reused gate's swirl may still be at 1 from opening
// or at 0 from closing.
void showAtPlacedScale(Node* port, Node* effect) {
  show(port, true);
  if (effect) effect->setLocalScale(TeleportGate::kPlacedScale);
}

// Starts from the current scale, normally 0.4, after killing earlier tweens so that two of them
// don't drive the same scale.
void grow(Node* effect) {
  if (!effect) return;
  engine::killTweensOf(effect);
  engine::tweenScale(*effect, 1.0f, TeleportGate::kOpenTime).setEase(engine::Ease::OutQuint);
}

}  // namespace

void TeleportGate::onCreate() {
  Node* root = node();
  portIn = child(root, "portIn");
  portInEffect = child(root, "portInEffect");
  portOut = child(root, "portOut");
  portOutEffect = child(root, "portOutEffect");
  Contact = child(root, "Contact");
  openGateCollider = engine::Ref<engine::Collider>(root->getComponent<engine::Collider>());
  if (!openGateCollider) engine::logWarn("TeleportGate: the template has no trigger collider; nothing goes through");
}

void TeleportGate::onEnable() { teleportedCount_ = 0; }

void TeleportGate::onDisable() {
  // Routines stop with the node; the swirls' tweens are stopped here so that a gate
  // spawned again starts from SetStart alone.
  for (Node* n : {portInEffect.get(), portOutEffect.get()})
    if (n) engine::killTweensOf(n);
  // Also cancels the delayed call of OpenGate, which is bound to this component; otherwise it
  // could enable the trigger of a gate already back in its pool.
  engine::killTweensOf(this);
}

void TeleportGate::SetStart() {
  show(portIn.get(), false);
  show(portOut.get(), false);
  show(Contact.get(), false);
  if (openGateCollider) openGateCollider->setEnabled(false);
}

// Moves the root, and its children with it, so the exit has to be placed after the entry.
void TeleportGate::SetPortIn(Vec2 _pos) {
  node()->setPosition(Vec3(_pos, 0));
  showAtPlacedScale(portIn.get(), portInEffect.get());
}

void TeleportGate::SetPortOut(Vec2 pos) {
  if (portOut) portOut->setPosition(Vec3(pos, 0));
  showAtPlacedScale(portOut.get(), portOutEffect.get());
}

void TeleportGate::OpenGate() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::TeleportGate);
  grow(portInEffect.get());
  grow(portOutEffect.get());
  // The swirls need 2 s to grow but the trigger comes on after 0.4 s, so objects already pass
  // while the portals are still opening.
  engine::delayedCall(kContactDelay, [this] {
    show(Contact.get(), true);
    if (openGateCollider) openGateCollider->setEnabled(true);
  }, this);
}

void TeleportGate::ClosePortIn(std::function<void()> completeAction) {
  Node* effect = portInEffect.get();
  // With no swirl to shrink, the action runs before this method returns, so callers must be ready
  // for both an immediate and a later call.
  if (!effect) {
    if (completeAction) completeAction();
    return;
  }
  engine::killTweensOf(effect);
  engine::tweenScale(*effect, 0.0f, kCloseTime)
      .setEase(engine::Ease::OutQuint)
      .onComplete(std::move(completeAction));
}

void TeleportGate::StopPortInTweens() {
  if (portInEffect) engine::killTweensOf(portInEffect.get());
}

bool TeleportGate::isOpen() const { return openGateCollider && openGateCollider->enabled(); }

void TeleportGate::onTriggerBegin(engine::Collider& other) {
  Node* n = other.node();
  if (!n) return;
  // A collider on a child of its body (a compound object) moves the whole body.
  if (!n->getComponent<ITeleportable>())
    if (engine::Body* body = other.attachedBody()) n = body->node();
  Teleport(*n);
}

void TeleportGate::Teleport(Node& other) {
  if (other.compareTag(TagAndLayerHolder::notTeleport) || !portIn || !portOut) return;
  // An object with several colliders in the trigger goes through once, not once each.
  const uint64_t frame = engine::Time::current().frameCount();
  // Node and frame must both match, so the same object can go through again in a later frame.
  if (lastTeleported_.get() == &other && lastTeleportFrame_ == frame) return;
  lastTeleported_ = engine::Ref<Node>(&other);
  lastTeleportFrame_ = frame;
  // With the entry at (10, 0), the exit at (50, 20) and an object at (12, 1), the offset is (2, 1)
  // and the object lands at (52, 21).
  const Vec2 offset = other.position2() - portIn->position2();
  const Vec2 target = portOut->position2() + offset;
  if (auto* t = other.getComponent<ITeleportable>()) {
    t->ITeleport(target);
  } else {
    other.setPosition(Vec3(target, 0));  // the body keeps its velocity
  }
  // A joint left whole would still tie the moved block to neighbours at the entry, so both the
  // joints attached to it and its own are broken.
  if (auto* block = other.getComponent<BlockBase>()) {
    block->BreakFixedJointAttachToThis();
    block->BreakThisFixedJoint();
  }
  ++teleportedCount_;
}

KESTRUNE_COMPONENT(TeleportGate, "TeleportGate");

}  // namespace Dovrel::Kestrune
