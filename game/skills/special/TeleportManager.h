#pragma once
// Skill Teleport (input style click): the first tap places a gate's entry, the second
// its exit, and the pair opens; a third tap starts a new pair. Open pairs stay until
// the map is reset or changed (the pools take them back). Switching the skill off with
// an entry waiting for its exit shrinks that entry away and returns its gate.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class TeleportGate;

class TeleportManager : public SkillManagerBase<TeleportManager> {
 public:
  // The gate whose entry is placed and whose exit is not (empty otherwise).
  engine::Ref<TeleportGate> currenTeleportGate;

  // First activation ever: the teleport hint; then the base activation.
  void ActiveSkill() override;
  // One tap at world point `p` (ReleaseSkill passes the pointer's world point).
  void PlaceAt(engine::Vec2 p);

 protected:
  void ReleaseSkill() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // The waiting gate, or nullptr (a map reset returns it to its pool without telling).
  TeleportGate* WaitingGate();
};

}  // namespace Dovrel::Kestrune
