/*
 * Turns resource paths into file paths under one process-wide root, and looks up, reads or lists
 * what is there. The root is the build's KESTRUNE_ASSETS_DIR or "assets" until setRoot() replaces
 * it. file() only joins strings; the other lookups first check the path with safePath().
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& rootDir() {
  static std::string r =
#ifdef KESTRUNE_ASSETS_DIR
      KESTRUNE_ASSETS_DIR;
#else
      "assets";
#endif
  return r;
}

// Refuses ".." anywhere, even inside a name such as "a..b", and a leading slash. An empty path
// passes.
bool safePath(const std::string& p) { return p.find("..") == std::string::npos && (p.empty() || p[0] != '/'); }
}  // namespace

void Resources::setRoot(const std::string& dir) { rootDir() = dir; }
const std::string& Resources::root() { return rootDir(); }

std::string Resources::file(const std::string& path, const std::string& ext) { return rootDir() + "/" + path + ext; }

bool Resources::exists(const std::string& path, const std::string& ext) {
  if (!safePath(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(file(path, ext), ec);
}

bool Resources::readText(const std::string& path, std::string& out) {
  if (!safePath(path)) return false;
  for (const char* ext : {".json", ".txt"}) {
    std::ifstream in(file(path, ext), std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
  }
  return false;
}

std::vector<std::string> Resources::list(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  if (!safePath(folder)) return names;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an empty list instead of an exception.
  for (auto& e : std::filesystem::directory_iterator(rootDir() + "/" + folder, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ext) continue;
    names.push_back(e.path().stem().string());
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  for (auto& n : names) n = folder + "/" + n;
  return names;
}

}  // namespace engine
