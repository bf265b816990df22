#pragma once
// The project's named layers (up to 32) and the collision matrix between them.
// Loaded from a project settings file:
//   {"layers": ["Default", "building1", ...],
//    "ignore": [["shards1", "shards2"], ...]}   // pairs that do not collide
// Every pair collides unless listed in "ignore".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int32_t kAllLayers = -1;

  // Layer index of a name, or -1.
  static int nameToLayer(const std::string& name);
  static const std::string& layerToName(int layer);
  // Mask of the named layers (unknown names add nothing).
  static int32_t mask(std::initializer_list<const char*> names);
  static bool collides(int a, int b);
  static void setCollides(int a, int b, bool on);
  static void setName(int layer, const std::string& name);

  // Reads the settings file; false (with a log line) when it is missing or malformed,
  // in which case layer 0 is "Default" and everything collides.
  static bool load(const std::string& file);
  static void reset();

 private:
  static Layers& self();
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_{};
};

}  // namespace engine
