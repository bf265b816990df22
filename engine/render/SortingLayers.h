#pragma once
// Named sorting layers, drawn in list order (the first is drawn first, at the back).
// Project setting: assets/ProjectSettings/SortingLayers.json
//   {"layers": ["Background", "Default", "Building", ...]}
// Read on first use. A missing or broken file gives one log line and the single
// layer "Default".
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Position of a named layer in the draw order, or -1 when unknown.
  static int index(const std::string& name);
  // Index of "Default" (0 when the list has none).
  static int defaultIndex();
  static const std::string& name(int index);
  static const std::vector<std::string>& names();

  // Reads a settings file, replacing the list; false (with a log line) when it fails.
  static bool load(const std::string& file);
  // Sets the list directly (tests).
  static void set(std::vector<std::string> names);
};

}  // namespace engine
