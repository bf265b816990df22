#pragma once
// A giant worm (template "Object/Worm"): it rises under the attack point, breaks out of
// the ground, sways, lunges, pounds the spot twelve times with its head and dives back,
// then destroys itself. The logic moves only the root and the child "prey"; the body
// (CreateWormBody, the engine's TailFollow) follows "prey".
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class Worm : public engine::Component {
 public:
  static constexpr float START_Y = -120;
  static constexpr float RISE_TIME = 3, SWAY_LEG = 0.8f, LUNGE_LEG = 1, POUND_LEG = 0.5f, DIVE_TIME = 0.85f;
  static constexpr int POUND_LEGS = 12;
  static constexpr float POUND_DEPTH = 70;

  engine::Ref<engine::Node> prey;
  // Where it is in its attack: "idle", "rise", "sway", "lunge", "pound", "retreat".
  std::string phase = "idle";
  bool fromLeft = false;
  engine::Vec2 attackPos;

  void AttackThis(engine::Vec2 attackPos);
  void DestroyThis();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void Rise();
  void BreakOut();
  void Lunge();
  void Pound();
  void Retreat();
  void SpawnDirt(engine::Vec2 at);
  void StopTweens();
  float nextDirtTime_ = 0;
  bool destroying_ = false;
};

}  // namespace Dovrel::Kestrune
