#pragma once
// The pooled nut of the NutOfVines skill: it sticks to the tapped block and falls with it.
//
// Children: "mainSprite" (the nut), "rootParent" (its roots, each turned and scaled at
// random when the nut is planted).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class NutOfVines : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Node>> roots;
  engine::Ref<engine::SpriteRenderer> mainSprite;

  // Each root: an extra turn of 0 to 360 degrees and a uniform scale of 0.9 to 1.75.
  void RootSpearAround();

 protected:
  void onCreate() override;
};

}  // namespace Dovrel::Kestrune
