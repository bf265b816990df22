#pragma once
// The tornado and the quake as scripted scenarios see them (the program registers these
// as its "tornado" and "quake" dump sections).
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

// {"manager", "running", "x", "y", "emitting"}: the current tornado and where it is.
nlohmann::json TornadoStateDump();
// {"manager", "running", "ready", "blocksNearGround", "jolts", "blocksThrown"}.
nlohmann::json QuakeStateDump();

}  // namespace Dovrel::Kestrune
