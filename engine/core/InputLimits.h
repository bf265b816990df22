#pragma once
// Limits on everything read from files and the command line, in one place.
//
// Every loader refuses a file larger than its size limit or nested deeper than
// kMaxJsonDepth with one log line, before parsing it. Numbers that become floats are
// checked finite and within the magnitudes below where they are used.
#include <cstddef>

namespace engine::limits {

// JSON nesting (objects and arrays) of any file.
inline constexpr int kMaxJsonDepth = 256;

// File sizes in bytes.
inline constexpr std::size_t kMaxTemplateBytes = 4u << 20;   // one template
inline constexpr std::size_t kMaxSceneBytes = 16u << 20;     // one scene file
inline constexpr std::size_t kMaxMapBytes = 8u << 20;        // one built-in or user map
inline constexpr std::size_t kMaxSettingsBytes = 1u << 20;   // settings.json
inline constexpr std::size_t kMaxRecipeBytes = 256u << 10;   // one sound recipe
inline constexpr std::size_t kMaxScenarioBytes = 4u << 20;   // one scenario
inline constexpr std::size_t kMaxRecordingBytes = 256u << 20; // one recorded session

// A recorded frame's duration in seconds (a day: a machine asleep between two frames).
inline constexpr double kMaxRecordedFrameSeconds = 86400;

// Map contents.
inline constexpr int kMaxMapBlocks = 10000;        // blocks in one map (the largest built-in has 2,533)
inline constexpr float kMaxMapCoordinate = 1e4f;   // |x|, |y| of a block position and joint anchor
inline constexpr float kMinMapScale = 1e-2f;       // |scale| of a block, each axis
inline constexpr float kMaxMapScale = 100.0f;

// Any point the game places a body at (a drop point under the pointer, ...).
inline constexpr float kMaxWorldCoordinate = 1e5f;

// Sound recipes.
inline constexpr int kMaxRecipeLayers = 64;
inline constexpr int kMaxRecipeFilters = 16;       // per layer
inline constexpr int kMaxRecipePartials = 256;     // per layer

// Template numbers: |value| of a number field, and of a position or vector field.
inline constexpr double kMaxTemplateNumber = 1e9;
inline constexpr double kMaxTemplateCoordinate = 1e6;

}  // namespace engine::limits
