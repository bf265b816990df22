#pragma once
// The worms as scripted scenarios see them (the program registers this as its "worm"
// dump section): every live worm with its phase, its root, "prey" and head, and how many
// objects its head hit.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json WormStateDump();

}  // namespace Dovrel::Kestrune
