/*
 * Runs one truck visit, from driving in to fading out. SpawnTruck resets a pooled truck and starts
 * the base's drive; Arrived then starts LaunchRocketProcess, which raises the launcher, fires and
 * sends the truck back. The phase field follows these steps for the dump, with the base's leaving
 * and fading hooks setting the last two.
 */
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
  TruckBase::GetAllComponents();
  towerPiston = HelperFuction::FindFirstChildWithName(node(), "towerPiston");
  // Taken before any launch has moved the piston, so SpawnTruck can put it back for each run.
  if (towerPiston) pistonRestPos = towerPiston->localPosition();
  Node* smoke = HelperFuction::FindFirstChildWithName(node(), "LaunchEffect");
  LaunchEffect = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
  missilePos = HelperFuction::FindFirstChildWithName(node(), "MissilePos");
  missileFake = HelperFuction::FindFirstChildWithName(node(), "missileFake");
}

void K300PTruck::SpawnTruck(Vec2 attackPos) {
  node()->setActive(true);
  if (towerPiston) towerPiston->setLocalPosition(pistonRestPos);
  if (missileFake) missileFake->setActive(true);
  missilesLaunched = 0;
  phase = Phase::entering;

  engine::Random& rnd = engine::random();
  // Gives a value from 17.5 * 0.95 - 3 = 13.6 to 17.5 * 1.1 + 3 = 22.3, so trucks sent to the same
  // point don't all drive alike.
  const float drive = 17.5f * rnd.range(0.95f, 1.1f) + rnd.range(-3.0f, 3.0f);
  DriveIn(attackPos, ROAD_Y, 15, drive);
  // The smoke blows out behind the launcher.
  if (LaunchEffect) LaunchEffect->node()->setLocalRotation(facingLeft() ? 0 : 180);
}

void K300PTruck::ShowTruck() {
  // A fade still running would overwrite the full alpha set below.
  StopFades(K300PTruckSprite);
  for (const auto& s : K300PTruckSprite)
    if (s) s->setAlpha(1);
}

// With the defaults the first missile leaves 2.75 + 0.5 + 1.2 = 4.45 s after arrival and the
// second at 8.45 s. The pause also follows the last shot, so the truck turns back at 14.45 s.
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
    // When no missile can be spawned, the smoke, sound and pause still happen, but
    // missilesLaunched doesn't grow.
    if (auto* missile = n ? n->getComponent<K300PBastionMissile>() : nullptr) {
      n->setParent(pools->skillObjHolder());
      n->setActive(true);
      // The position has to be set before Launch, which compares it with the target to choose the
      // flight's side. Without a "MissilePos" child the truck's own position serves.
      n->setPosition(engine::Vec3(missilePos ? missilePos->position2() : node()->position2(), 0));
      n->setRotation(0);
      missile->Launch(attackPos);
      ++missilesLaunched;
    }
    Play(audioEnum::RPGShoot);
    // The first shot hides the shown missile; it stays hidden until the next SpawnTruck.
    if (missileFake) missileFake->setActive(false);
    co_await engine::wait(missileCountdown);
  }
  phase = Phase::waiting;
  co_await engine::wait(2);
  ComeBackSpawnPos();
}

void K300PTruck::onDisable() {
  TruckBase::onDisable();
  // This tween belongs to the piston's node, and left running it would go on moving the piston
  // after the truck is disabled.
  if (towerPiston) engine::killTweensOf(towerPiston.get());
}

KESTRUNE_COMPONENT(K300PTruck, "K300PTruck", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
