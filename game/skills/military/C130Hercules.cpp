/*
 * Flies a plane from right to left and releases a stick of bombs near the tapped point. onEnable
 * does the whole setup: it refills the bombs, records the target, places the plane and starts the
 * tweens. onUpdate then calls BombingTarget, which drops at most one bomb per call. The tween's
 * end or a disable stops the movement and the propeller.
 */
#include "game/skills/military/C130Hercules.h"

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/military/VehicleParts.h"
#include "game/skills/military/ViewEdges.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void C130Hercules::GetAllComponents() {
  VehicleBase::GetAllComponents();
  propeller = HelperFuction::FindFirstChildWithName(node(), "propeller");
  bombingDropPos = HelperFuction::FindFirstChildWithName(node(), "bombingDropPos");
}

void C130Hercules::InitIndex() {
  VehicleBase::InitIndex();
  OrderSpritesFrom(node(), objectIndex);
}

void C130Hercules::onEnable() {
  VehicleBase::onEnable();
  lastTimeDropBomb = 0;
  remainBomb = bombCount;
  // Read once, at activation, so the target stays put when the pointer moves later.
  bombingPos = HelperFuction::GetMousePosInWorld();
  bombingDirection = {};

  // 12 to 18 units below the view's top, passed through AboveGround. Start and end share this
  // height, so the flight is level.
  const float y = AboveGround(ViewLeftTop().y + engine::random().range(-18.0f, -12.0f));
  node()->setPosition(engine::Vec3(OriginalViewEdges().right + 15, y, 0));
  SpinRotor(propeller.get(), {360, 0, 0}, 0.4f);
  engine::tweenMove3(*node(), engine::Vec3(MapManager::leftBorderPos.x - 15, y, 0), moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onComplete([this] { DisableThis(); });
}

void C130Hercules::onUpdate() { BombingTarget(); }

void C130Hercules::BombingTarget() {
  const float now = engine::time().now();
  // At 100 units per second, 0.055 s puts at least 5.5 units between drops.
  if (remainBomb <= 0 || now - lastTimeDropBomb < DROP_INTERVAL) return;
  // The plane flies toward -x, so the difference shrinks and then turns negative. With the target
  // at x = 20, dropping starts below x = 80 and goes on past the target until the bombs run out.
  if (!(node()->position2().x - bombingPos.x < DROP_RANGE)) return;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  --remainBomb;
  lastTimeDropBomb = now;
  Node* bomb = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::C130HerculesBomb));
  if (!bomb) return;
  bomb->setParent(pools->skillObjHolder());
  const Vec2 at = bombingDropPos ? bombingDropPos->position2() : node()->position2();
  bomb->setPosition(engine::Vec3(at, 0));
  bomb->setActive(true);
  // True only for the first bomb, when 4 of 5 remain. The later ones reuse its direction and so
  // fall parallel instead of converging on the target.
  if (remainBomb == bombCount - 1) bombingDirection = (at - bombingPos).normalized();
  bomb->setRotation(HelperFuction::GetQuaternionFromDirection(bombingDirection));
  if (auto* body = bomb->getComponent<engine::Body>()) {
    body->setAngularVelocity(0);
    // bombingDirection points from the target back to the plane, because the bomb's nose faces -x;
    // hence the minus sign. A drop at (30, 40) on a target at (0, 0) gives the direction (0.6,
    // 0.8) and the velocity (-42, -56).
    body->setVelocity(bombingDirection * -BOMB_SPEED);
  }
  // The count is already lowered, so the last three drops of the stick play the sound.
  if (remainBomb <= 2 && AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::BombFalling, 0);
}

void C130Hercules::DisableThis() {
  StopTweens();
  PoolManager::Despawn(node(), false);
}

void C130Hercules::StopTweens() {
  engine::killTweensOf(node());
  if (propeller) engine::killTweensOf(propeller.get());
}

void C130Hercules::onDisable() {
  VehicleBase::onDisable();
  StopTweens();
}

KESTRUNE_COMPONENT(C130Hercules, "C130Hercules", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
