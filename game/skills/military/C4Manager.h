#pragma once
// Skill C4 (input style click): each tap sticks a charge onto the building under the
// finger; the trigger button, shown over the C4 skill button from the first charge of a
// batch on, fires every placed charge one after another (the chain runs on the game
// manager, so it goes on when the skill is switched off).
//
// Leaving the skill hides the trigger but keeps the charges: the next charge placed
// shows it again and the next trigger fires old and new charges together.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

namespace Dovrel::Kestrune {

class C4Bomb;

class C4Manager : public SkillManagerBase<C4Manager> {
 public:
  // Radius around the tap within which a charge finds something to stick to.
  static constexpr float MOUNT_RADIUS = 0.6f;
  // The chain: first charge after this, then one every CHAIN_INTERVAL (and a frame).
  static constexpr float CHAIN_START_DELAY = 0.1f;
  static constexpr float CHAIN_INTERVAL = 0.2f;

  int32_t layerCanMountBomb = -1;
  bool inExplodeChain = false;
  // Placed and not yet fired, in placement order.
  std::vector<engine::Ref<C4Bomb>> bombActiving;
  engine::Ref<engine::Button> C4SkillButton;
  engine::Ref<engine::Button> TriggerC4Button;
  bool setFirstBomb = true;

  // Places one charge at world point `pos` when a collider of the mount layers lies
  // within MOUNT_RADIUS; on a block it is parented under the block. Null when nothing
  // was placed.
  C4Bomb* SetTimeBomb(engine::Vec2 pos);
  // Fires every placed charge; nothing during a chain or with no charge placed.
  void TriggerAll();

  // Shows the first-use tutorial on the very first activation, then the base step.
  void ActiveSkill() override;

  // The skill's state for scripted scenarios (the "c4" dump section).
  static nlohmann::json DumpState();

 protected:
  void InitInAwake() override;
  void InitInStart() override;
  void ReleaseSkill() override;
  void onDisable() override;

 private:
  engine::Routine ActiveAll();
  void ShowTriggerButton();
  void HideTriggerButton();
  std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
