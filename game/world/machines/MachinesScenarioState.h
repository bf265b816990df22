#pragma once
// The interactive blocks of the current map as scripted scenarios see them (the program
// registers this as its "machines" dump section): how many there are, how many stopped
// for good and how many run now, and per block its name, kind, stop and run flags.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json MachinesStateDump();

}  // namespace Dovrel::Kestrune
