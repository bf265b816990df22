/*
 * Registers TsunamiManager as a component under its own name, with no fields.
 */
#include "game/skills/disasters/TsunamiManager.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(TsunamiManager, "TsunamiManager");

}  // namespace Dovrel::Kestrune
