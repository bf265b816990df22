#pragma once
// The black holes as scripted scenarios see them (the program registers this as its
// "blackHole" dump section): every open hole with its time left, how many objects it
// swallowed and how many it keeps to throw out.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json BlackHoleStateDump();

}  // namespace Dovrel::Kestrune
