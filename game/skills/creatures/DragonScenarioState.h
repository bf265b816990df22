#pragma once
// The dragons as scripted scenarios see them (the program registers this as its
// "dragon" dump section): how many fly, and per dragon its position, flight plan and
// breath state; the ground-fire and breath hits so far over all dragons.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json DragonStateDump();

}  // namespace Dovrel::Kestrune
