#pragma once
// The military actors as scripted scenarios see them (the program registers this as its
// "military" dump section): every live launcher, rocket, missile, jet, tank and bullet
// under the pools' skill holder with its kind, position, rotation and state, and the
// count of each kind.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json MilitaryStateDump();

}  // namespace Dovrel::Kestrune
