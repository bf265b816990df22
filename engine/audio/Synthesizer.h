#pragma once
// Renders sound recipes to PCM. Deterministic: one recipe (with its seed) gives one clip.
#include <string>

#include "engine/audio/Clip.h"
#include "engine/audio/Recipe.h"

namespace engine {

// Renders a parsed recipe: layers summed, reverb tail, then normalised (or clamped to -1..1).
Clip synthesize(const Recipe& recipe);

// Reads, checks and renders a recipe file; a missing or bad file gives an empty clip
// (with the one log line of loadRecipeFile).
Clip renderRecipeFile(const std::string& file);

}  // namespace engine
