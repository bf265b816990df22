#pragma once
// Fixed names and sizes of the game.
#include <string>

#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

struct GameConfig {
  static inline const std::string playGameSceneName = "ZenthoScene";
  static inline const std::string createMapSceneName = "CreateMap";
  // A screen resolution in pixels; the UI's reference resolution.
  static inline const engine::Vec2 OriginScreenResolution{1820, 1080};
};

}  // namespace Dovrel::Kestrune
