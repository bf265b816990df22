#pragma once
// The base of every vehicle actor (jets, helicopters, trucks, the tank, the dragon): an
// ordinary world object with health that takes damage and can burn. It adds nothing to
// ObjectBase; subclasses find their parts in GetAllComponents and give their "mainSprite"
// the object index in InitIndex, each after calling this class's version.
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

class VehicleBase : public ObjectBase {};

}  // namespace Dovrel::Kestrune
