#pragma once
// The fire as scripted scenarios see it (the program registers this as its "fire" dump
// section): how many objects burn and may still spread, whether the damage loop runs,
// and the fire ticks and spread ignitions so far. Null counts without a burning manager.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json FireStateDump();

}  // namespace Dovrel::Kestrune
