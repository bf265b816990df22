#pragma once
// How drawn colour combines with what is already there.
#include "engine/scene/EnumCodec.h"

namespace engine {

enum class BlendMode { Alpha, Additive };
KESTRUNE_NAMED_ENUM(BlendMode, {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive});

}  // namespace engine
