#pragma once
// A recorded session: what a replay needs to reach the same world. The seed, the
// fingerprint of the content it ran on, the screen and window sizes, the settings file
// as it was at start, the duration of every frame and every input event with the frame
// it arrived before (SDL events as the input layer saw them, injected touches, and the
// app's pause and resume).
//
// On disk: one JSON object (version 1). Reading checks every field; a bad file gives
// false and a message, never a half-read tape.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TapeEvent {
  enum class Kind : std::uint8_t { Sdl, TouchBegin, TouchMove, TouchEnd, Pause, Resume };
  std::uint64_t frame = 0;  // frames ticked before it arrived
  Kind kind = Kind::Sdl;
  // Sdl: the SDL event type and the fields the input layer reads.
  std::uint32_t type = 0;
  std::int64_t a = 0, b = 0;  // touchId/fingerId, which/button, sym/mod, wheel direction
  std::int32_t flag = 0;      // key repeat, window event, trackpad finger
  float x = 0, y = 0;         // positions (mouse pixels, normalised finger), wheel amounts
  int touchId = 0;            // injected touches
};

struct InputTape {
  static constexpr int kVersion = 1;
  std::uint32_t seed = 0;
  std::string contentHash;
  int screenW = 0, screenH = 0, windowW = 0, windowH = 0;
  bool hasSettings = false;
  std::string settings;  // settings.json text at start
  std::vector<double> frames;  // real seconds of each frame
  std::vector<TapeEvent> events;

  // Atomic (a temporary file, then a rename). False with `error`.
  bool save(const std::string& path, std::string& error) const;
  static bool load(const std::string& path, InputTape& out, std::string& error);
};

// Fingerprint of every file under the assets folder (names and bytes, in name order).
std::string contentHashOf(const std::string& assetsRoot);

}  // namespace engine
