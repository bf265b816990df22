#pragma once
// The people of the current map as scripted scenarios see them (the program registers
// this as its "people" dump section): one entry per human.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json PeopleStateDump();

}  // namespace Dovrel::Kestrune
