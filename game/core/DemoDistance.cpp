/*
 * Makes DemoDistance known as a component type with one named field, its radius.
 */
#include "game/core/DemoDistance.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(DemoDistance, "DemoDistance", f.add("radius", &DemoDistance::radius));

}  // namespace Dovrel::Kestrune
