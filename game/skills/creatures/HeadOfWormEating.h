#pragma once
// The worm's damaging head: a trigger that returns bombs to their pool and gives every
// world object it touches 500 damage, with a dirt burst at most every 0.3 s.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class HeadOfWormEating : public engine::Component {
 public:
  static constexpr float DAMAGE = 500;
  static constexpr float DIRT_INTERVAL = 0.3f;

  bool isEating = true;
  engine::Ref<engine::Collider> cl2;
  float lastTimeCreateDirtEffect = -3.4e38f;
  engine::Ref<engine::Node> headT;
  // Objects hit so far (shown in the dump).
  int hits = 0;

 protected:
  void onCreate() override;
  void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Dovrel::Kestrune
