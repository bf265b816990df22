#pragma once
// The shared step of the drop managers: a bomb from the pool, at rest, at the pointer's
// world x (kept inside the map borders) on the top edge of the view at the camera's
// starting zoom, under the pool's "skillObjHolder".
#include "game/core/PrefabsSkillName.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

// The x a bomb tapped at world x `pointerX` falls at: kept clear of the map's side
// borders once they are placed.
float DropPointX(float pointerX);

// The dropped bomb, or nullptr when there is no pool manager or no template.
engine::Node* DropBombAtPointer(PrefabsSkillName bomb);

}  // namespace Dovrel::Kestrune
