#pragma once
// Playing back a recorded session (--replay FILE): the recording's seed, screen size
// and settings, in a data folder of its own (the player's settings and maps are never
// read or written), its frame durations and input instead of the clock and the player.
// At the end it prints the world hash, the same a scenario's report gives, and with
// --out DIR writes the whole state there as replay-end.json.
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class ReplaySession {
 public:
  ~ReplaySession();
  // Loads the recording and sets the engine options from it; false with `error`.
  bool prepare(Options& opt, std::string& error);
  // Plays every recorded frame (drawn when there is a window); 0 when all played.
  int run(engine::Engine& engine);

 private:
  std::filesystem::path dataDir_;
  std::string outDir_;
};

}  // namespace app
