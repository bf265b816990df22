#pragma once
// A scene singleton of the play scene with no behaviour of its own and no skill.
#include "game/core/BaseSingleton.h"

namespace Dovrel::Kestrune {

class TsunamiManager : public BaseSingleton<TsunamiManager> {};

}  // namespace Dovrel::Kestrune
