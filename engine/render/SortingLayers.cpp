/*
 * Keeps one process-wide ordered list of layer names and answers lookups between name and
 * position. The lookups go through loadedState(), which reads the project's settings file the
 * first time; load() and set() replace the list directly and mark it as loaded, so a later lookup
 * does not overwrite it. The list is never left empty.
 */
#include "engine/render/SortingLayers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
  std::vector<std::string> names{"Default"};
  int defaultIndex = 0;
  bool loaded = false;
  void setNames(std::vector<std::string> n) {
    names = std::move(n);
    defaultIndex = 0;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == "Default") defaultIndex = static_cast<int>(i);
  }
};

State& state() {
  static State s;
  return s;
}

// The flag is set even if the read fails, so a missing file is reported once and not at every
// lookup.
State& loadedState() {
  State& s = state();
  if (!s.loaded) {
    s.loaded = true;
    SortingLayers::load(Resources::file("ProjectSettings/SortingLayers", ".json"));
  }
  return s;
}

}  // namespace

bool SortingLayers::load(const std::string& file) {
  State& s = state();
  s.loaded = true;
  // Falls back first, so every early return below leaves a usable list.
  s.setNames({"Default"});
  std::ifstream in(file);
  if (!in) {
    logWarn("sorting layers: %s not found; using the single layer Default", file.c_str());
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    logError("sorting layers: %s is not a JSON object with a non-empty \"layers\" list", file.c_str());
    return false;
  }
  // Gathered in a local list, so a bad entry halfway cannot leave half a list in use.
  std::vector<std::string> names;
  for (auto& n : j["layers"]) {
    if (!n.is_string()) {
      logError("sorting layers: %s: every layer must be a name", file.c_str());
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  s.setNames(std::move(names));
  return true;
}

void SortingLayers::set(std::vector<std::string> names) {
  State& s = state();
  s.loaded = true;
  s.setNames(names.empty() ? std::vector<std::string>{"Default"} : std::move(names));
}

int SortingLayers::index(const std::string& name) {
  const auto& names = loadedState().names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::defaultIndex() { return loadedState().defaultIndex; }

// An index out of range, including the -1 from index(), gives a reference to an empty string.
const std::string& SortingLayers::name(int i) {
  static const std::string none;
  const auto& names = loadedState().names;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : none;
}

const std::vector<std::string>& SortingLayers::names() { return loadedState().names; }

}  // namespace engine
