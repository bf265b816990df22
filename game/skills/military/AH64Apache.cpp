/*
 * Flies one helicopter across the map and fires its rockets on a random rhythm. StartStormAttack
 * sets the rocket timer and count and starts the movement and rotor tweens; from then on onUpdate
 * only checks whether a rocket is due. When the movement tween completes, DisableThis returns the
 * node to the pool. The node must already be at its start position, because the flight's end
 * height is derived from it.
 */
#include "game/skills/military/AH64Apache.h"

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/military/VehicleParts.h"

namespace Dovrel::Kestrune {

using engine::Node;

void AH64Apache::GetAllComponents() {
  VehicleBase::GetAllComponents();
  propeller = HelperFuction::FindFirstChildWithName(node(), "propeller");
  tailPropeller = HelperFuction::FindFirstChildWithName(node(), "tailPropeller");
  LaunchRocketPos = HelperFuction::FindFirstChildWithName(node(), "LaunchRocketPos");
  Node* smoke = HelperFuction::FindFirstChildWithName(node(), "muzzleEffect");
  muzzleEffect = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
}

void AH64Apache::InitIndex() {
  VehicleBase::InitIndex();
  OrderSpritesFrom(node(), objectIndex);
}

void AH64Apache::StartStormAttack() {
  engine::Random& rnd = engine::random();
  const float now = engine::time().now();
  // The first rocket waits 12 / 15 = 0.8 s, varied by a tenth: 0.72 to 0.88 s.
  nextTimeLaunchRocket = now + moveSpeed / 15 * rnd.range(0.9f, 1.1f);
  remainRocket = rocketCount;
  if (mainSprite) mainSprite->node()->setLocalRotation(originalRotationz * rnd.range(0.9f, 1.1f));
  SpinRotor(propeller.get(), {0, 360, 0}, 0.4f);
  SpinRotor(tailPropeller.get(), {0, 0, -360}, 0.5f);

  // The end height is 0.8 to 1.05 times the start height, passed through AboveGround. From y = 100
  // the helicopter heads for 80 to 105, so it usually sinks on the way.
  const engine::Vec2 end{MapManager::rightBorderPos.x + 10, AboveGround(node()->position2().y * rnd.range(0.8f, 1.05f))};
  // With setSpeedBased the number is a speed, not a duration: 9.6 to 14.4 units per second.
  engine::tweenMove3(*node(), engine::Vec3(end, 0), moveSpeed * rnd.range(0.8f, 1.2f))
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onComplete([this] { DisableThis(); });
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::AH64ApacheFly, 0);
}

void AH64Apache::onUpdate() { TryLaunchRocket(); }

void AH64Apache::TryLaunchRocket() {
  const float now = engine::time().now();
  if (now < nextTimeLaunchRocket || remainRocket <= 0) return;
  engine::Random& rnd = engine::random();
  --remainRocket;
  // The next gap is 0.54 to 1.26 s. Timer and count are spent before the spawn, so a launch for
  // which the pool gives no rocket is not retried.
  nextTimeLaunchRocket = now + rnd.range(0.3f, 0.7f) * 1.8f;
  if (muzzleEffect && GameManager::effectIsOn()) muzzleEffect->play();
  PoolManager* pools = PoolManager::instance.get();
  Node* rocket = pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::AH64ApacheMissile)) : nullptr;
  if (rocket) {
    Node* at = LaunchRocketPos ? LaunchRocketPos.get() : node();
    rocket->setParent(pools->skillObjHolder());
    rocket->setPosition(engine::Vec3(at->position2(), 0));
    // The missile takes its launch velocity from its node's right axis, so the rotation is set
    // before the node is activated.
    rocket->setRotation(at->rotation());
    rocket->setActive(true);
  }
  // The integer range yields 0, 1 or 2, so about one launch in three is heard.
  if (rnd.range(0, 3) == 0 && AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::RocketArtillery, 0);
}

void AH64Apache::DisableThis() {
  StopTweens();
  PoolManager::Despawn(node(), false);
}

// The rotors are nodes of their own, so killing the root's tweens would leave them spinning. The
// movement tween's callback holds `this` and must not outlive the flight.
void AH64Apache::StopTweens() {
  engine::killTweensOf(node());
  if (propeller) engine::killTweensOf(propeller.get());
  if (tailPropeller) engine::killTweensOf(tailPropeller.get());
}

void AH64Apache::onDisable() {
  VehicleBase::onDisable();
  StopTweens();
}

void AH64Apache::onDestroy() { StopTweens(); }

KESTRUNE_COMPONENT(AH64Apache, "AH64Apache", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
