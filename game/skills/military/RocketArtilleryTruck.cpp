#include "game/skills/military/RocketArtilleryTruck.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/VehicleParts.h"
#include "game/skills/military/ViewEdges.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

namespace {

void Play(audioEnum clip) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(clip, 0);
}

}  // namespace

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
  VehicleBase::GetAllComponents();
  rocketSpawn = HelperFuction::FindFirstChildWithName(node(), "rocketSpawn");
  towerAxis = HelperFuction::FindFirstChildWithName(node(), "towerAxis");
  Node* flash = HelperFuction::FindFirstChildWithName(node(), "spawnEffect");
  spawnEffect = flash ? flash->getComponent<engine::ParticleSystem>() : nullptr;
  wheels = ChildrenOf(HelperFuction::FindFirstChildWithName(node(), "WheelParent"));
  rocketArtillerySprite.clear();
  for (engine::SpriteRenderer* s : node()->getComponentsInChildren<engine::SpriteRenderer>(true))
    rocketArtillerySprite.emplace_back(s);
}

void RocketArtilleryTruck::InitIndex() {
  VehicleBase::InitIndex();
  OrderSpritesFrom(node(), objectIndex);
}

bool RocketArtilleryTruck::facingLeft() const { return node()->localScale().x < 0; }

void RocketArtilleryTruck::SpawnTruck(Vec2 attackPos) {
  node()->setActive(true);
  if (towerAxis) towerAxis->setLocalRotation(0);
  const float ground = GroundLayer::GetGroundYPos();
  const OriginalEdges edges = OriginalViewEdges();
  const float left = edges.left, right = edges.right;
  float stopX = 0;
  engine::Vec3 scale = node()->localScale();
  if (attackPos.x > ViewCenterX()) {
    spawnPos = {left - 10, ground};
    stopX = left + 3;
    scale.x = std::abs(scale.x);
  } else {
    spawnPos = {right + 10, ground};
    stopX = right - 3;
    scale.x = -std::abs(scale.x);
  }
  node()->setLocalScale(scale);
  rocketsFired = 0;
  phase = Phase::entering;

  ShowTruck();
  StartMoveAnimation(true);
  Play(audioEnum::TankMove);
  node()->setPosition(engine::Vec3(spawnPos, 0));
  engine::tweenMoveX(*node(), stopX + engine::random().range(-3.0f, 3.0f), moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .onComplete([this, attackPos] {
        startRoutine(LaunchRocket(attackPos));
        StopMoveAnimation();
      });
}

void RocketArtilleryTruck::ShowTruck() { FadeSprites(rocketArtillerySprite, 0, 1, 1); }

void RocketArtilleryTruck::HideTruck(std::function<void()> onComplete) {
  FadeSprites(rocketArtillerySprite, 1, 0, 1, std::move(onComplete));
}

void RocketArtilleryTruck::StartMoveAnimation(bool clockwise) { SpinWheels(wheels, SECONDS_PER_WHEEL_TURN, clockwise); }

void RocketArtilleryTruck::StopMoveAnimation() { StopWheels(wheels); }

Vec2 RocketArtilleryTruck::ThrowProjectile(Vec2 targetPosition) const {
  const Vec2 muzzle = rocketSpawn ? rocketSpawn->position2() : node()->position2();
  const Vec2 d = targetPosition - muzzle;
  const float distance = d.length();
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
  const Vec2 salvo{v.x + v.x / 10 * rnd.range(-0.4f, 0.4f), v.y + v.y / 10 * rnd.range(-0.8f, 0.8f)};

  if (Node* pivot = towerAxis.get()) {
    // The launcher points along its local +x; a mirrored truck turns it the other way.
    const float angle = HelperFuction::GetQuaternionFromDirection(v);
    auto turn = engine::tweenLocalRotate(*pivot, facingLeft() ? 180 - angle : angle, 1);
    while (turn.isActive()) co_await engine::nextFrame();
  }

  phase = Phase::firing;
  PoolManager* pools = PoolManager::instance.get();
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
    co_await engine::wait(SALVO_INTERVAL);
  }
  ComeBackSpawnPos();
}

void RocketArtilleryTruck::ComeBackSpawnPos() {
  phase = Phase::waiting;
  StartMoveAnimation(false);
  engine::tweenMoveX(*node(), spawnPos.x, moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .setDelay(WAIT_BEFORE_LEAVING)
      .onUpdate([this] { phase = Phase::leaving; })
      .onComplete([this] {
        StopMoveAnimation();
        phase = Phase::fading;
        HideTruck([this] { PoolManager::Despawn(node(), false); });
      });
}

void RocketArtilleryTruck::onDisable() {
  VehicleBase::onDisable();
  engine::killTweensOf(node());
  if (towerAxis) engine::killTweensOf(towerAxis.get());
  StopMoveAnimation();
  StopFades(rocketArtillerySprite);
  stopAllRoutines();
}

KESTRUNE_COMPONENT(RocketArtilleryTruck, "RocketArtilleryTruck", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
