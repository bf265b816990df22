#pragma once
// The special weapons as scripted scenarios see them (the program registers this as its
// "special" dump section). "teleport": the gates in play, each with its entry and exit
// points, whether it is open, and how many objects it sent through. "mothership": the
// ships in play, each with its attack phase, position, side, beams and hits so far.
// "laserSword": samples of the swipe being recorded, slashes in flight, strokes cut and
// objects pushed so far.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json SpecialStateDump();

}  // namespace Dovrel::Kestrune
