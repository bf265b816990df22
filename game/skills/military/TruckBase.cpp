/*
 * Moves a raid truck through its visit with chained tweens: DriveIn places it outside the view and
 * drives it to its stop, where the subclass takes over in Arrived; ComeBackSpawnPos later drives
 * it out, fades it and returns it to the pool. spawnPos links the two halves, so DriveIn must run
 * before ComeBackSpawnPos. The tweens call back into this object, which is why onDisable ends
 * them.
 */
#include "game/skills/military/TruckBase.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/VehicleParts.h"
#include "game/skills/military/ViewEdges.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

// Only the pointer to the name is kept, and it is read later in GetAllComponents, so the string
// must outlive the truck, as a literal does.
TruckBase::TruckBase(const char* wheelParent, float secondsPerWheelTurn)
    : wheelParent_(wheelParent), secondsPerWheelTurn_(secondsPerWheelTurn) {}

void TruckBase::GetAllComponents() {
  VehicleBase::GetAllComponents();
  towerAxis = HelperFuction::FindFirstChildWithName(node(), "towerAxis");
  wheels = ChildrenOf(HelperFuction::FindFirstChildWithName(node(), wheelParent_));
  std::vector<engine::Ref<engine::SpriteRenderer>>& sprites = Sprites();
  sprites.clear();
  for (engine::SpriteRenderer* s : node()->getComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(s);
}

void TruckBase::InitIndex() {
  VehicleBase::InitIndex();
  OrderSpritesFrom(node(), objectIndex);
}

// The facing has no field of its own: it is the sign of the x scale that DriveIn sets.
bool TruckBase::facingLeft() const { return node()->localScale().x < 0; }

void TruckBase::DriveIn(Vec2 attackPos, float roadY, float entryMargin, float stopInside, float jitterX) {
  if (towerAxis) towerAxis->setLocalRotation(0);
  const OriginalEdges edges = OriginalViewEdges();
  const bool fromLeft = attackPos.x > ViewCenterX();
  spawnPos = {fromLeft ? edges.left - entryMargin : edges.right + entryMargin, roadY};
  // The jitter is added along world x, not along the driving direction. With edges at -20 and 20,
  // stopInside 6 and jitterX 1, a truck from the left stops at -13 and one from the right at 15.
  const float stopX = (fromLeft ? edges.left + stopInside : edges.right - stopInside) + jitterX;
  engine::Vec3 scale = node()->localScale();
  // A pooled truck keeps the scale of its last visit, so the sign is set from the absolute value:
  // -1.2 becomes 1.2 when it now enters from the left. Plain negation would depend on the earlier
  // visit.
  scale.x = fromLeft ? std::abs(scale.x) : -std::abs(scale.x);
  node()->setLocalScale(scale);

  node()->setPosition(engine::Vec3(spawnPos, 0));
  ShowTruck();
  StartMoveAnimation(true);
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::TankMove, 0);
  // Speed-based, so the third argument is units per second, not a duration: 10 units at speed 4
  // take 2.5 s.
  engine::tweenMoveX(*node(), stopX, MoveSpeed())
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .onComplete([this, attackPos] {
        Arrived(attackPos);
        StopMoveAnimation();
      });
}

void TruckBase::HideTruck(std::function<void()> onComplete) { FadeSprites(Sprites(), 1, 0, 1, std::move(onComplete)); }

void TruckBase::StartMoveAnimation(bool clockwise) { SpinWheels(wheels, secondsPerWheelTurn_, clockwise); }

void TruckBase::StopMoveAnimation() { StopWheels(wheels); }

void TruckBase::ComeBackSpawnPos() {
  // The x scale is left alone, so the truck backs out still facing inward and its wheels turn the
  // other way.
  StartMoveAnimation(false);
  engine::tweenMoveX(*node(), spawnPos.x, MoveSpeed())
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .setDelay(WAIT_BEFORE_LEAVING)
      .onUpdate([this] { OnLeaving(); })
      .onComplete([this] {
        StopMoveAnimation();
        OnFading();
        // The despawn waits for the fade's callback; done earlier, it would take the truck away
        // while still visible.
        HideTruck([this] { PoolManager::Despawn(node(), false); });
      });
}

// Tweens are tied to the object they move, so the node, the launcher, the wheels and the sprites
// each need their own stop. One left running would go on changing a pooled truck.
void TruckBase::onDisable() {
  VehicleBase::onDisable();
  stopAllRoutines();
  engine::killTweensOf(node());
  if (towerAxis) engine::killTweensOf(towerAxis.get());
  StopMoveAnimation();
  StopFades(Sprites());
}

}  // namespace Dovrel::Kestrune
