/*
 * Hides jointed direct children once, at creation; deeper descendants aren't searched.
 */
#include "game/core/CheckFJ.h"

#include <vector>

#include "engine/physics/FixedJoint.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"

namespace Dovrel::Kestrune {

void CheckFJ::onCreate() {
  std::vector<engine::Node*> children = node()->children();
  for (engine::Node* child : children) {
    auto* joint = child->getComponent<engine::FixedJoint>();
    // A joint with no connected body leaves its child active.
    if (joint && joint->hasConnectedBody()) child->setActive(false);
  }
}

KESTRUNE_COMPONENT(CheckFJ, "CheckFJ");

}  // namespace Dovrel::Kestrune
