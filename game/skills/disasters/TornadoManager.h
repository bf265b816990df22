#pragma once
// Skill Tornado (input style click): a tap sends a tornado in from the left edge of the
// view to the tapped x; it sways there (13 units back, then twice 26 units across and
// back), stops churning and moves back onto the target, then returns to its pool. While
// one is on the map a tap does nothing.
//
// The manager only moves the tornado. What it does to the world is the template's own:
// "Object/Tornado" carries a trigger area with an area effector that lifts and swirls
// what it touches, and the particle systems "TornadoEffect1" and "TornadoEffect2".
#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class TornadoManager : public SkillManagerBase<TornadoManager> {
 public:
  static inline float moveSpeed = 15;  // units per second on the way in; 0.7 x that while swaying
  static constexpr float SWAY = 13;    // the sway reaches this far either side of the target

  engine::Ref<engine::Node> currentTornado;
  engine::Ref<engine::ParticleSystem> TornadoEffect1;
  engine::Ref<engine::ParticleSystem> TornadoEffect2;

  // One run towards the world x of the current pointer position.
  void CallATornado();
  // The same run towards world x `targetX`.
  void CallATornadoTo(float targetX);

 protected:
  void ReleaseSkill() override;
  void onDestroy() override;

 private:
  void SetEmission(bool on);
  // The legs after the arrival, each started when the one before completes.
  void Sway(engine::Node& tornado);
  void Leave(engine::Node& tornado);
  void Finish(engine::Node& tornado);
};

}  // namespace Dovrel::Kestrune
