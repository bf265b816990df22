#include "game/core/GameConfig.h"
