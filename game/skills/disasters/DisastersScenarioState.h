#pragma once
// The natural disasters as scripted scenarios see them (the program registers these as
// its "tornado", "quake", "volcano", "thunder" and "ice" dump sections).
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

// {"manager", "running", "x", "y", "emitting"}: the current tornado and where it is.
nlohmann::json TornadoStateDump();
// {"manager", "running", "ready", "blocksNearGround", "jolts", "blocksThrown"}.
nlohmann::json QuakeStateDump();
// {"manager", "volcanoes": [{"x", "coneTop", "phase", "lavaThrown"}], "lavaBlocks": [{"x", "y",
// "exploded", "colliding"}]}: the live volcanoes and the lava blocks in the air.
nlohmann::json VolcanoStateDump();
// {"manager", "thunders", "bolts", "lastStrike": [x, y]}.
nlohmann::json ThunderStateDump();
// {"manager", "columns": [{"x", "y", "phase", "foot", "scale"}]}: the standing ice columns.
nlohmann::json IceStateDump();

}  // namespace Dovrel::Kestrune
