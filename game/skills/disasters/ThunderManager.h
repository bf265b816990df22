#pragma once
// Skill Thunder (input style click): from the tapped point a bolt jumps to the nearest
// thing in a random direction (ten tries of 50 units), else down to the ground (70
// units), else to (0, 0); everything with a world object within 3 units of the strike
// takes 40-51 damage and is thrown away from it at 70 units per second. One tap in seven
// gives two bolts; at most one thunder per 0.3 s.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/PrefabsSkillName.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Collider;
}

namespace Dovrel::Kestrune {

class ThunderManager : public SkillManagerBase<ThunderManager> {
 public:
  static inline float damageRadius = 3;
  static inline float force = 70;
  static inline engine::Vec2 dameToBlock{40, 51};
  static inline PrefabsSkillName effectName = PrefabsSkillName::ThunderEffect;
  static inline PrefabsSkillName effectName2 = PrefabsSkillName::ThunderExplodeBlue;
  static inline float lastTimeSpawnThunder = std::numeric_limits<float>::lowest();
  static constexpr float COOL_DOWN = 0.3f;
  static constexpr int TARGET_TRIES = 10;
  static constexpr float TARGET_REACH = 50, GROUND_REACH = 70;
  static constexpr float BOLT_SIZE_PER_UNIT = 0.2f;  // the bolt's particle is 5 x its size long

  int32_t layerHit = -1;

  // A thunder from the pointer's world position.
  void CallAThunder();
  // A thunder from world point `startPos`; the strike points, one per bolt.
  std::vector<engine::Vec2> CallAThunderFrom(engine::Vec2 startPos);
  engine::Vec2 GetTarget(engine::Vec2 startPos);
  void PhysicExplode(engine::Vec2 pos);
  void EffectExplode(engine::Vec2 pos);

  // Thunders and bolts so far, for the scenario dump.
  int thunders() const { return thunders_; }
  int bolts() const { return bolts_; }
  engine::Vec2 lastStrike() const { return lastStrike_; }

 protected:
  void InitInAwake() override;
  void ReleaseSkill() override;

 private:
  std::vector<engine::Collider*> hits_;
  int thunders_ = 0, bolts_ = 0;
  engine::Vec2 lastStrike_;
};

}  // namespace Dovrel::Kestrune
