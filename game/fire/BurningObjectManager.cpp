/*
 * Keeps the lists of burning and spreading objects and runs the two coroutines that draw from them
 * at random. Adding the first burning object starts the damage loop and removing the last one
 * stops it, while the spread loop starts once in InitOnStartFuction and idles when its list is
 * empty. A fire tick can change the lists from inside the call, so each loop holds the drawn
 * object by reference and the damage loop tests its list again afterwards.
 */
#include "game/fire/BurningObjectManager.h"

#include <algorithm>
#include <limits>

#include "engine/random/Random.h"
#include "game/map/DataNature.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

namespace {

void eraseFirst(std::vector<engine::Ref<ObjectBase>>& list, ObjectBase* o) {
  auto it = std::find_if(list.begin(), list.end(), [o](const engine::Ref<ObjectBase>& r) { return r.get() == o; });
  if (it != list.end()) list.erase(it);
}

bool liveAndActive(const engine::Ref<ObjectBase>& r) { return r && r->node()->activeInHierarchy(); }

}  // namespace

void BurningObjectManager::InitOnStartFuction() { spearRoutine_ = startRoutine(FireSpearAuto()); }

void BurningObjectManager::onDestroy() {
  stopAllRoutines();
  burningRoutine_.clear();
  spearRoutine_.clear();
}

void BurningObjectManager::AddObjectBurning(ObjectBase* objectBase) {
  objectsBurning.emplace_back(objectBase);
  // The size is 1 only if the list was empty before, so later objects join the loop already
  // running. The old handle is stopped first because a loop that emptied the list by itself is
  // still parked in its endless wait.
  if (objectsBurning.size() == 1) {
    stopRoutine(burningRoutine_);
    burningRoutine_ = startRoutine(BurningObjectAuto());
  }
}

void BurningObjectManager::AddObjectSprearFire(ObjectBase* objectBase) { objectsSpearFire.emplace_back(objectBase); }

void BurningObjectManager::RemoveObjectBurning(ObjectBase* objectBase) {
  eraseFirst(objectsBurning, objectBase);
  eraseFirst(objectsSpearFire, objectBase);
  if (objectsBurning.empty()) {
    stopRoutine(burningRoutine_);
    burningRoutine_.clear();
  }
}

engine::Routine BurningObjectManager::BurningObjectAuto() {
  for (;;) {
    if (objectsBurning.empty()) {
      co_await engine::wait(delayFireSpearWail2);
      co_await engine::nextFrame();
      continue;
    }
    tempObjectBurningIndex = engine::random().range(0, static_cast<int>(objectsBurning.size()));
    engine::Ref<ObjectBase> picked = objectsBurning[tempObjectBurningIndex];
    if (liveAndActive(picked)) {
      picked->IDamageByFire(DataNature::fireDame);
      ++fireTicks_;
    } else {
      // No other code ran since the draw, so the index still points at this entry.
      objectsBurning.erase(objectsBurning.begin() + tempObjectBurningIndex);
    }
    // The damage may have disabled objects, which left the list through RemoveObjectBurning.
    if (objectsBurning.empty()) {
      co_await engine::wait(std::numeric_limits<double>::infinity());
      co_return;
    }
    // Dividing by the count keeps the rate per object steady: one burning object is hit every 3 s,
    // while with six a tick comes every 0.5 s and each is drawn about once in 3 s.
    co_await engine::wait(timeDelayBurning / static_cast<float>(objectsBurning.size()));
    co_await engine::nextFrame();
  }
}

engine::Routine BurningObjectManager::FireSpearAuto() {
  for (;;) {
    co_await engine::wait(delayFireSpearWail1);
    // With nothing to spread, the list is looked at about once a second (0.2 s plus 0.8 s).
    if (objectsSpearFire.empty()) {
      co_await engine::wait(delayFireSpearWail2);
      continue;
    }
    tempObjectSpearFireIndex = engine::random().range(0, static_cast<int>(objectsSpearFire.size()));
    engine::Ref<ObjectBase> picked = objectsSpearFire[tempObjectSpearFireIndex];
    bool drop = true;
    if (liveAndActive(picked)) {
      const int before = picked->remainSpear;
      const int left = picked->ITryFireSpear();
      // A lower count than before is taken as one ignition. An object with none left leaves the
      // list below.
      if (left < before) ++spreadIgnitions_;
      drop = left < 1;
    }
    // An ignition only appends to the list, so the drawn index still names the entry.
    if (drop) objectsSpearFire.erase(objectsSpearFire.begin() + tempObjectSpearFireIndex);
  }
}

KESTRUNE_COMPONENT(BurningObjectManager, "BurningObjectManager");

}  // namespace Dovrel::Kestrune
