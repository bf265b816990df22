#pragma once
// Skill Worm (input style click): a tap calls a worm from under the lift-off point, at
// most one new worm per 0.5 s; several may be out at once. Worms are made fresh from
// "Object/Worm" and destroyed with the manager.
#include <vector>

#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Template;
}  // namespace engine

namespace Dovrel::Kestrune {

class WormManager : public SkillManagerBase<WormManager> {
 public:
  static constexpr float MIN_INTERVAL = 0.5f;

  const engine::Template* wormPrefabs = nullptr;
  std::vector<engine::Ref<engine::Node>> wormActive;
  float lastTimeClick = -3.4e38f;

  // Calls a worm at the world point `at`; the tap's lift-off point by default.
  void CallWorm();
  void CallWormAt(engine::Vec2 at);
  // A worm that destroyed itself leaves the list.
  void Forget(engine::Node* worm);

 protected:
  void InitInAwake() override;
  void ReleaseSkill() override { CallWorm(); }
  void onDestroy() override;
};

}  // namespace Dovrel::Kestrune
