#include "game/skills/military/K300PTruck.h"

#include <cmath>

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/K300PBastionMissile.h"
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

const char* nameOf(K300PTruck::Phase p) {
  using P = K300PTruck::Phase;
  switch (p) {
    case P::entering: return "entering";
    case P::raising: return "raising";
    case P::launching: return "launching";
    case P::waiting: return "waiting";
    case P::leaving: return "leaving";
    case P::fading: return "fading";
  }
  return "";
}

void K300PTruck::GetAllComponents() {
  VehicleBase::GetAllComponents();
  towerAxis = HelperFuction::FindFirstChildWithName(node(), "towerAxis");
  towerPiston = HelperFuction::FindFirstChildWithName(node(), "towerPiston");
  if (towerPiston) pistonRestPos = towerPiston->localPosition();
  wheels = ChildrenOf(HelperFuction::FindFirstChildWithName(node(), "wheelParent"));
  Node* smoke = HelperFuction::FindFirstChildWithName(node(), "LaunchEffect");
  LaunchEffect = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
  missilePos = HelperFuction::FindFirstChildWithName(node(), "MissilePos");
  missileFake = HelperFuction::FindFirstChildWithName(node(), "missileFake");
  K300PTruckSprite.clear();
  for (engine::SpriteRenderer* s : node()->getComponentsInChildren<engine::SpriteRenderer>(true))
    K300PTruckSprite.emplace_back(s);
}

void K300PTruck::InitIndex() {
  VehicleBase::InitIndex();
  OrderSpritesFrom(node(), objectIndex);
}

bool K300PTruck::facingLeft() const { return node()->localScale().x < 0; }

void K300PTruck::SpawnTruck(Vec2 attackPos) {
  node()->setActive(true);
  spawnPos = {};
  if (towerAxis) towerAxis->setLocalRotation(0);
  if (towerPiston) towerPiston->setLocalPosition(pistonRestPos);
  if (missileFake) missileFake->setActive(true);

  engine::Random& rnd = engine::random();
  const OriginalEdges edges = OriginalViewEdges();
  const float drive = 17.5f * rnd.range(0.95f, 1.1f) + rnd.range(-3.0f, 3.0f);
  engine::Vec3 scale = node()->localScale();
  float stopX = 0;
  if (attackPos.x > ViewCenterX()) {
    spawnPos = {edges.left - 15, ROAD_Y};
    stopX = edges.left + drive;
    scale.x = std::abs(scale.x);
    if (LaunchEffect) LaunchEffect->node()->setLocalRotation(180);
  } else {
    spawnPos = {edges.right + 15, ROAD_Y};
    stopX = edges.right - drive;
    scale.x = -std::abs(scale.x);
    if (LaunchEffect) LaunchEffect->node()->setLocalRotation(0);
  }
  node()->setLocalScale(scale);
  missilesLaunched = 0;
  phase = Phase::entering;

  node()->setPosition(engine::Vec3(spawnPos, 0));
  ShowTruck();
  StartMoveAnimation(true);
  Play(audioEnum::TankMove);
  engine::tweenMoveX(*node(), stopX, moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .onComplete([this, attackPos] {
        startRoutine(LaunchRocketProcess(attackPos));
        StopMoveAnimation();
      });
}

void K300PTruck::ShowTruck() {
  StopFades(K300PTruckSprite);
  for (const auto& s : K300PTruckSprite)
    if (s) s->setAlpha(1);
}

void K300PTruck::HideTruck(std::function<void()> onComplete) { FadeSprites(K300PTruckSprite, 1, 0, 1, std::move(onComplete)); }

void K300PTruck::StartMoveAnimation(bool clockwise) { SpinWheels(wheels, SECONDS_PER_WHEEL_TURN, clockwise); }

void K300PTruck::StopMoveAnimation() { StopWheels(wheels); }

engine::Routine K300PTruck::LaunchRocketProcess(Vec2 attackPos) {
  phase = Phase::raising;
  if (towerAxis) engine::tweenLocalRotate(*towerAxis, 90, RAISE_SECONDS).setEase(engine::Ease::InSine);
  Play(audioEnum::TankMove);
  co_await engine::wait(RAISE_SECONDS);
  co_await engine::wait(0.5);
  if (towerPiston) engine::tweenLocalMoveX(*towerPiston, PISTON_X, 1).setEase(engine::Ease::Linear);
  Play(audioEnum::TankMove);
  co_await engine::wait(1.2);

  phase = Phase::launching;
  for (int i = 0; i < missileInATurnCount; ++i) {
    if (LaunchEffect) LaunchEffect->play();
    PoolManager* pools = PoolManager::instance.get();
    Node* n = pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::K300PBastionMissile)) : nullptr;
    if (auto* missile = n ? n->getComponent<K300PBastionMissile>() : nullptr) {
      n->setParent(pools->skillObjHolder());
      n->setActive(true);
      n->setPosition(engine::Vec3(missilePos ? missilePos->position2() : node()->position2(), 0));
      n->setRotation(0);
      missile->Launch(attackPos);
      ++missilesLaunched;
    }
    Play(audioEnum::RPGShoot);
    if (missileFake) missileFake->setActive(false);
    co_await engine::wait(missileCountdown);
  }
  phase = Phase::waiting;
  co_await engine::wait(2);
  ComeBackSpawnPos();
}

void K300PTruck::ComeBackSpawnPos() {
  StartMoveAnimation(false);
  engine::tweenMoveX(*node(), spawnPos.x, moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .setDelay(4)
      .onUpdate([this] { phase = Phase::leaving; })
      .onComplete([this] {
        StopMoveAnimation();
        phase = Phase::fading;
        HideTruck([this] { PoolManager::Despawn(node(), false); });
      });
}

void K300PTruck::onDisable() {
  VehicleBase::onDisable();
  stopAllRoutines();
  StopMoveAnimation();
  engine::killTweensOf(node());
  if (towerAxis) engine::killTweensOf(towerAxis.get());
  if (towerPiston) engine::killTweensOf(towerPiston.get());
  StopFades(K300PTruckSprite);
}

KESTRUNE_COMPONENT(K300PTruck, "K300PTruck", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
