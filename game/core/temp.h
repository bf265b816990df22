#pragma once
// Marker component without behaviour of its own.
#include "engine/scene/Component.h"

namespace Dovrel::Kestrune {

class temp : public engine::Component {};

}  // namespace Dovrel::Kestrune
