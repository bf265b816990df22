#pragma once
// The scene's fire: every burning object is in `objectsBurning`, those that may still
// pass the fire on also in `objectsSpearFire`. Two routines serve the whole scene:
//   damage loop: one random burning object takes DataNature::fireDame per tick, a tick
//                every timeDelayBurning / count seconds (so ~one tick per object per 3 s);
//                it runs only while objectsBurning is not empty.
//   spread loop: every 0.2 s one random entry of objectsSpearFire tries to ignite a
//                neighbour (ObjectBase::ITryFireSpear); spent entries leave the list.
// Destroyed or inactive entries are dropped when a loop draws them.
//
//   if (auto* fire = BurningObjectManager::instance.get()) fire->AddObjectBurning(this);
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/BaseSingleton.h"

namespace Dovrel::Kestrune {

class ObjectBase;

class BurningObjectManager : public BaseSingleton<BurningObjectManager> {
 public:
  static constexpr float timeDelayBurning = 3.0f;
  static constexpr float delayFireSpearWail1 = 0.2f;
  static constexpr float delayFireSpearWail2 = 0.8f;

  std::vector<engine::Ref<ObjectBase>> objectsBurning;
  std::vector<engine::Ref<ObjectBase>> objectsSpearFire;
  int tempObjectBurningIndex = 0;
  int tempObjectSpearFireIndex = 0;

  void AddObjectBurning(ObjectBase* objectBase);
  void AddObjectSprearFire(ObjectBase* objectBase);
  // Leaves both lists (first occurrence); the damage loop stops once none burns.
  void RemoveObjectBurning(ObjectBase* objectBase);

  bool damageLoopRunning() const { return burningRoutine_.valid(); }
  // Since the scene loaded: fire ticks dealt and ignitions by spreading.
  int fireTicks() const { return fireTicks_; }
  int spreadIgnitions() const { return spreadIgnitions_; }

 protected:
  void InitOnStartFuction() override;
  void onDestroy() override;

 private:
  engine::Routine BurningObjectAuto();
  engine::Routine FireSpearAuto();

  engine::RoutineHandle burningRoutine_;
  engine::RoutineHandle spearRoutine_;
  int fireTicks_ = 0;
  int spreadIgnitions_ = 0;
};

}  // namespace Dovrel::Kestrune
