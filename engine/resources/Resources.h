#pragma once
// Resource paths without extension ("Blocks/Glass", "MapJson/map12") map to files
// under the assets folder ("assets/Blocks/Glass.json").
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  static void setRoot(const std::string& assetsDir);
  static const std::string& root();
  // Full file path of a resource with the given extension (".json", ".svg", ...).
  static std::string file(const std::string& path, const std::string& ext);
  static bool exists(const std::string& path, const std::string& ext);
  // Text resource: tries ".json", then ".txt". False when missing.
  static bool readText(const std::string& path, std::string& out);
  // Resource paths (no extension) of the files with `ext` directly inside `folder`,
  // in byte order of their names.
  static std::vector<std::string> list(const std::string& folder, const std::string& ext);
};

}  // namespace engine
