#pragma once
// A truck raid's vehicle: it drives in from the view's edge opposite its target, does its
// work where it stops (Arrived), waits, drives back to where it entered and fades away
// into its pool. A world object: explosions damage it.
//
// Template children: "towerAxis" (the launcher's pivot) and the wheel parent the subclass
// names (its children are the wheels); every sprite renderer under the truck fades.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/VehicleBase.h"

namespace engine {
class SpriteRenderer;
}

namespace Dovrel::Kestrune {

class TruckBase : public VehicleBase {
 public:
  // Seconds the truck stands after its work before it drives back.
  static constexpr float WAIT_BEFORE_LEAVING = 4;

  engine::Ref<engine::Node> towerAxis;
  engine::Vec2 spawnPos;  // where it entered
  std::vector<engine::Ref<engine::Node>> wheels;

  bool facingLeft() const;

 protected:
  TruckBase(const char* wheelParent, float secondsPerWheelTurn);

  // Every sprite renderer under the truck (each class keeps the list by its own name).
  virtual std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() = 0;
  virtual float MoveSpeed() const = 0;
  virtual void ShowTruck() = 0;
  // The truck has stopped where DriveIn sent it: its work starts.
  virtual void Arrived(engine::Vec2 attackPos) = 0;
  // Each frame of the drive back, and once when the fade starts.
  virtual void OnLeaving() {}
  virtual void OnFading() {}

  void GetAllComponents() override;
  void InitIndex() override;
  void onDisable() override;

  // Levels the launcher of the (active) truck, places it on the road at height `roadY`
  // `entryMargin` beyond the view's edge opposite `attackPos`, facing inward, shows it and
  // drives it to `stopInside` within that edge, moved by `jitterX` along x.
  void DriveIn(engine::Vec2 attackPos, float roadY, float entryMargin, float stopInside, float jitterX = 0);
  void HideTruck(std::function<void()> onComplete);
  void StartMoveAnimation(bool clockwise);
  void StopMoveAnimation();
  // After WAIT_BEFORE_LEAVING, back to spawnPos; there it fades and returns to the pool.
  void ComeBackSpawnPos();

 private:
  const char* wheelParent_;
  float secondsPerWheelTurn_;
};

}  // namespace Dovrel::Kestrune
