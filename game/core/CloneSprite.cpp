/*
 * Registers CloneSprite as a component under that same name string.
 */
#include "game/core/CloneSprite.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(CloneSprite, "CloneSprite");

}  // namespace Dovrel::Kestrune
