#pragma once
// Skill Quake (input style click): a tap starts a seven-second quake, unless one runs.
// The camera shakes for the whole quake; every 0.3-0.5 s a jolt throws a random share
// (from a seventh up to a quarter) of the blocks in the lowest 15 units above the
// ground: each is made dynamic and given a random velocity and spin. Blocks are not
// damaged directly: the collisions and broken joints that follow do that.
//
// The quake runs on the game manager, so it goes on when another skill is chosen; a
// map load stops it (the manager listens to GameManager::onLoadMapEvent).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Collider;
}

namespace Dovrel::Kestrune {

class BlockBase;

class QuakeManager : public SkillManagerBase<QuakeManager> {
 public:
  static constexpr float timeEarthquake = 7;
  static constexpr float earthquakeForceOnEachBlock = 50;
  static constexpr float NEAR_GROUND_HEIGHT = 15;  // the band above the ground that shakes
  static constexpr float JOLT_PAUSE_MIN = 0.3f, JOLT_PAUSE_MAX = 0.5f;
  static constexpr int MAX_SPIN = 150;  // degrees per second, excluded

  std::vector<engine::Ref<BlockBase>> buildingsNearGround;
  engine::RoutineHandle earthquakeRoutine;
  bool readyForEarthquake = true;

  void CallQuake();
  // Fills buildingsNearGround anew with the blocks of the band above the ground.
  void GetBuildingsNearGround();
  void StopCurrenEarthquake();
  engine::Routine EarthquakeAuto(float _timeEarthquake);

  // Jolts and blocks thrown by the current (or last) quake, for the scenario dump.
  int jolts() const { return jolts_; }
  int blocksThrown() const { return blocksThrown_; }

 protected:
  void ReleaseSkill() override;
  void InitInStart() override;
  void onDestroy() override;

 private:
  std::vector<engine::Collider*> hits_;
  int jolts_ = 0;
  int blocksThrown_ = 0;
};

}  // namespace Dovrel::Kestrune
