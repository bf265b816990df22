#pragma once
// The gravity weapons as scripted scenarios see them (the program registers this as its
// "gravityWeapon" dump section): every weapon at work with its cycle, whether it pulls
// or smashes, the ground point it found and the craters it dug.
#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

nlohmann::json GravityEffectStateDump();

}  // namespace Dovrel::Kestrune
