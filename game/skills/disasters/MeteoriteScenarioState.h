#pragma once
// The meteorite skill as scripted scenarios see it (the program registers this as its
// "meteorite" dump section): whether the arrow is up and where, and every live
// meteorite and fragment under the skill-object holder with its state.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json MeteoriteStateDump();

}  // namespace Dovrel::Kestrune
