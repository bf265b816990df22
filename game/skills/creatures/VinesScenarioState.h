#pragma once
// The vines as scripted scenarios see it (the program registers this as its "vines" dump
// section): the active nuts (where, and on which block), the lengths of the vines
// manager's lists (live entries under damage), and the blocks overgrown and vine hits
// dealt so far. {"manager": false} without a vines manager.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json VinesStateDump();

}  // namespace Dovrel::Kestrune
