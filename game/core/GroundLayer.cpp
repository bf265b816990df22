/*
 * Finds the ground's rigid body on its own node at each call and caches nothing, so callers should
 * be ready for nullptr.
 */
#include "game/core/GroundLayer.h"

#include "engine/physics/Body.h"
#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

engine::Body* GroundLayer::GetGroundBody() const { return node()->getComponent<engine::Body>(); }

KESTRUNE_COMPONENT(GroundLayer, "GroundLayer", f.add<bool>("disableOnStart", &GroundLayer::disableOnStart));

}  // namespace Dovrel::Kestrune
