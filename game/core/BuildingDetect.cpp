/*
 * Registers BuildingDetect as a component under that same name string.
 */
#include "game/core/BuildingDetect.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(BuildingDetect, "BuildingDetect");

}  // namespace Dovrel::Kestrune
