/*
 * Runs one truck's attack on top of the driving that TruckBase provides. SpawnTruck resets the run
 * and calls DriveIn; Arrived then starts LaunchRocket, which aims the launcher, fires the salvo
 * and calls ComeBackSpawnPos. The phase field follows these steps, with OnLeaving and OnFading
 * setting the last two, and nameOf turns it into text for the dump.
 */
#include "game/skills/military/RocketArtilleryTruck.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/VehicleParts.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

const char* nameOf(RocketArtilleryTruck::Phase p) {
  using P = RocketArtilleryTruck::Phase;
  switch (p) {
    case P::entering: return "entering";
    case P::aiming: return "aiming";
    case P::firing: return "firing";
    case P::waiting: return "waiting";
    case P::leaving: return "leaving";
    case P::fading: return "fading";
  }
  return "";
}

void RocketArtilleryTruck::GetAllComponents() {
  TruckBase::GetAllComponents();
  rocketSpawn = HelperFuction::FindFirstChildWithName(node(), "rocketSpawn");
  Node* flash = HelperFuction::FindFirstChildWithName(node(), "spawnEffect");
  spawnEffect = flash ? flash->getComponent<engine::ParticleSystem>() : nullptr;
}

void RocketArtilleryTruck::SpawnTruck(Vec2 attackPos) {
  node()->setActive(true);
  rocketsFired = 0;
  phase = Phase::entering;
  DriveIn(attackPos, GroundLayer::GetGroundYPos(), 10, 3, engine::random().range(-3.0f, 3.0f));
}

void RocketArtilleryTruck::ShowTruck() { FadeSprites(rocketArtillerySprite, 0, 1, 1); }

// Flight time is the straight distance divided by throwSpeed. The velocity covers the offset in
// that time, plus half of g * t upward to make up for the fall. With g = 9.81 and a target 20
// units to the right at the same height, t is 1 s and the result is (20, 4.905).
Vec2 RocketArtilleryTruck::ThrowProjectile(Vec2 targetPosition) const {
  const Vec2 muzzle = rocketSpawn ? rocketSpawn->position2() : node()->position2();
  const Vec2 d = targetPosition - muzzle;
  const float distance = d.length();
  // Written as a negation so that a NaN distance is caught too; a target on the muzzle gives zero
  // velocity instead of a division by zero.
  if (!(distance > 1e-4f)) return {};
  const float t = distance / throwSpeed;
  auto* world = engine::PhysicsWorld::currentOrNull();
  const float g = world ? std::abs(world->gravity().y) : 9.81f;
  return {d.x / t, d.y / t + t * g * 0.5f};
}

engine::Routine RocketArtilleryTruck::LaunchRocket(Vec2 targetPosition) {
  phase = Phase::aiming;
  engine::Random& rnd = engine::random();
  const Vec2 v = ThrowProjectile(targetPosition);
  // Scatter shared by the whole salvo: up to 4% on x and 8% on y. A v.x of 20 becomes 19.2 to
  // 20.8. Each rocket adds its own scatter below.
  const Vec2 salvo{v.x + v.x / 10 * rnd.range(-0.4f, 0.4f), v.y + v.y / 10 * rnd.range(-0.8f, 0.8f)};

  if (Node* pivot = towerAxis.get()) {
    // The launcher points along its local +x; a mirrored truck turns it the other way.
    const float angle = HelperFuction::GetQuaternionFromDirection(v);
    // Example: an aim of 135 degrees on a truck facing left needs a local angle of 45, which the
    // mirroring draws as 135.
    auto turn = engine::tweenLocalRotate(*pivot, facingLeft() ? 180 - angle : angle, 1);
    while (turn.isActive()) co_await engine::nextFrame();
  }

  phase = Phase::firing;
  PoolManager* pools = PoolManager::instance.get();
  // Without a pool manager the loop is skipped and the truck still drives back out.
  for (int i = 0; i < rocketSll && pools; ++i) {
    if (spawnEffect && GameManager::effectIsOn()) spawnEffect->play();
    Node* rocket = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::ArtilleryRocket));
    if (auto* missile = rocket ? rocket->getComponent<RocketArtilleryMissile>() : nullptr) {
      Node* muzzle = rocketSpawn ? rocketSpawn.get() : node();
      rocket->setPosition(engine::Vec3(muzzle->position2(), 0));
      rocket->setRotation(muzzle->rotation());
      rocket->setParent(pools->skillObjHolder());
      missile->LaunchThis({salvo.x + salvo.x / 7 * rnd.range(-0.4f, 0.4f), salvo.y + salvo.y / 7 * rnd.range(-0.8f, 0.8f)});
      ++rocketsFired;
    }
    // The pause follows the last rocket as well, so six rockets take 6 * 0.25 = 1.5 s before the
    // truck leaves.
    co_await engine::wait(SALVO_INTERVAL);
  }
  phase = Phase::waiting;
  ComeBackSpawnPos();
}

KESTRUNE_COMPONENT(RocketArtilleryTruck, "RocketArtilleryTruck", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
