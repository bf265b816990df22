/*
 * Swallows loose bodies that touch the core and gives some of them back at the end. Victims are
 * switched off rather than destroyed, which is what lets Explode bring the kept ones back.
 * BlackHole calls Explode once when it collapses, and onEnable clears the list and the count for
 * the next run.
 */
#include "game/skills/disasters/BlackHoleSuck.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/BombBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void BlackHoleSuck::onEnable() {
  holdBackAfewItem.clear();
  swallowed = 0;
}

void BlackHoleSuck::onTriggerBegin(engine::Collider& other) {
  Node* victim = other.node();
  // Only loose things: the ground, the borders and other static scenery stay.
  engine::Body* body = other.attachedBody();
  if (!victim || !body || body->type() != engine::BodyType::Dynamic) return;
  CreateEatingEffect(victim->position2());
  // Bombs go back to their pool, so they are neither counted as swallowed nor kept for Explode.
  if (victim->compareTag(TagAndLayerHolder::bombTag)) {
    PoolManager::Despawn(victim, true);
    return;
  }
  ++swallowed;
  // The draw gives 0 to 6, and 0 or 1 keeps the body: about 10 of 35 victims.
  if (engine::random().range(0, 7) < 2) holdBackAfewItem.emplace_back(body);
  victim->setActive(false);
}

void BlackHoleSuck::CreateEatingEffect(Vec2 pos) {
  const float now = engine::time().now();
  if (now < lastTimeCreateEatingEffect + EATING_EFFECT_INTERVAL) return;
  lastTimeCreateEatingEffect = now;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools || !GameManager::effectIsOn()) return;
  Node* effect = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHoleSuck));
  if (!effect) return;
  effect->setActive(true);
  effect->setPosition(engine::Vec3(pos, 0));
  const Vec2 d = pos - node()->position2();
  // Points from the core towards the victim: one 3 to the right and 3 above gives 45 degrees.
  effect->setRotation(engine::atan2Deg(d.y, d.x));
  effect->setParent(pools->effectHolder());
}

void BlackHoleSuck::Explode() {
  const Vec2 core = node()->position2();
  for (auto& kept : holdBackAfewItem) {
    engine::Body* body = kept.get();
    // A kept body may have been destroyed while it was switched off.
    if (!body) continue;
    Node* n = body->node();
    // Each axis is drawn separately, so a corner of the square can lie about 7.07 from the core.
    const Vec2 at = core + Vec2{engine::random().range(-THROW_OUT_SPREAD, THROW_OUT_SPREAD),
                                engine::random().range(-THROW_OUT_SPREAD, THROW_OUT_SPREAD)};
    n->setPosition(engine::Vec3(at, 0));
    n->setActive(true);
    body->setPosition(at);
    // Flies straight away from the core; a draw just below zero makes it drift slowly inwards
    // instead.
    body->setVelocity((at - core).normalized() * engine::random().range(-0.5f, THROW_OUT_MAX_SPEED));
    body->setAngularVelocity(static_cast<float>(engine::random().range(-150, 150)));
  }
  holdBackAfewItem.clear();
  PlayBombSound(audioEnum::MediumExplosion);
}

KESTRUNE_COMPONENT(BlackHoleSuck, "BlackHoleSuck");

}  // namespace Dovrel::Kestrune
