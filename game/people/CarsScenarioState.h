#pragma once
// The cars as scripted scenarios see them (the program registers this as its "cars"
// dump section): per car its kind, name, position and velocity of its "Body", whether
// it is switched on, drives (the force was applied in the last frame), has been damaged
// and burns, its counted wheels, and the lit police lamp (-1: none; absent without
// lights).
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json CarsStateDump();

}  // namespace Dovrel::Kestrune
