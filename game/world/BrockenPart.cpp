/*
 * Decides afresh, each time a piece is enabled, whether it trails dust and whether it stays solid,
 * then runs the outcome as timed routines. Disabling stops all three routines, so no timer from
 * one flight reaches into the next.
 */
#include "game/world/BrockenPart.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/map/MapManager.h"

namespace Dovrel::Kestrune {

void BrockenPart::onCreate() {
  engine::Node* trail = HelperFuction::FindFirstChildWithName(node(), "duskTrail");
  duskTrail = trail ? trail->getComponent<engine::ParticleSystem>() : nullptr;
  if (duskTrail) duskTrail->setEmissionEnabled(false);
}

void BrockenPart::onEnable() {
  engine::Random& rnd = engine::random();
  // The effects test comes first, so with effects off this random draw is not made at all.
  if (GameManager::effectIsOn() && rnd.range(0, 3) == 0) {
    if (duskTrail) duskTrail->setEmissionEnabled(true);
    stopRoutine(dustFadeRoutine);
    dustFadeRoutine = startRoutine(FadeDust());
  }
  auto* collider = node()->getComponent<engine::Collider>();
  // Values 1 to 3 of 0 to 3 take this branch; only these pieces get a hide timer.
  if (rnd.range(0, 4) != 0) {
    if (collider) collider->setEnabled(false);
    stopRoutine(hideRoutine);
    hideRoutine = startRoutine(HidePart(rnd.range(4.5f, 6.0f)));
  } else if (collider) {
    // An earlier enable may have switched the collider off, so it has to be turned on again here.
    collider->setEnabled(true);
  }
  stopRoutine(keepRoutine);
  keepRoutine = startRoutine(KeepInWorld());
}

void BrockenPart::onDisable() {
  stopRoutine(dustFadeRoutine);
  stopRoutine(hideRoutine);
  stopRoutine(keepRoutine);
}

engine::Routine BrockenPart::FadeDust() {
  co_await engine::wait(3);
  if (duskTrail) duskTrail->setEmissionEnabled(false);
}

engine::Routine BrockenPart::HidePart(float delay) {
  co_await engine::wait(delay);
  node()->setActive(false);
}

engine::Routine BrockenPart::KeepInWorld() {
  auto* body = node()->getComponent<engine::Body>();
  while (true) {
    co_await engine::wait(kKeepInterval);
    if (MapManager::IsOutsideWorld(node()->position2())) {
      node()->setActive(false);
      co_return;
    }
    // A piece without a body is still watched for leaving the world; only the speed limit is
    // skipped.
    if (!body) continue;
    const engine::Vec2 v = body->velocity();
    const float speed = v.length();
    // Scaling both components keeps the direction: (180, 240) has speed 300, the factor is 0.5,
    // and the result is (90, 120).
    if (speed > kMaxSpeed) body->setVelocity(v * (kMaxSpeed / speed));
  }
}

KESTRUNE_COMPONENT(BrockenPart, "BrockenPart");

}  // namespace Dovrel::Kestrune
