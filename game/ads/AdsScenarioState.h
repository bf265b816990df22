#pragma once
// The ad module as scripted scenarios see it (the program registers this as its "ads"
// dump section): the slots' states, retry counts and pending retries, the last
// full-screen ad, why the player last left, the banner, the ad on screen and the
// analytics reports sent this run.
#include <nlohmann/json.hpp>

namespace QVRFramework {

nlohmann::json AdsStateDump();

}  // namespace QVRFramework
