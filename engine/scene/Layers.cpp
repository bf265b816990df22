/*
 * Holds one process-wide set of layer names and a bit matrix of colliding pairs, where bit b of
 * row a stands for the pair. The static methods all work on the instance behind self(). Loading
 * starts from the defaults, then sets names, then clears the ignored pairs, in that order because
 * the pairs are resolved by name.
 */
#include "engine/scene/Layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

Layers& Layers::self() {
  static Layers l = [] {
    Layers x;
    x.names_[0] = "Default";
    x.matrix_.fill(0xffffffffu);
    return x;
  }();
  return l;
}

void Layers::reset() {
  Layers& l = self();
  l.names_ = {};
  l.names_[0] = "Default";
  l.matrix_.fill(0xffffffffu);
}

int Layers::nameToLayer(const std::string& name) {
  const Layers& l = self();
  // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer. With
  // duplicate names the lowest index wins.
  for (int i = 0; i < kCount; ++i)
    if (!l.names_[i].empty() && l.names_[i] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? self().names_[layer] : none;
}

int32_t Layers::mask(std::initializer_list<const char*> names) {
  uint32_t m = 0;
  for (const char* n : names) {
    int i = nameToLayer(n);
    if (i >= 0) m |= 1u << i;
  }
  return static_cast<int32_t>(m);
}

bool Layers::collides(int a, int b) {
  // Indices outside the matrix count as colliding, which also keeps the shift below 32.
  if (a < 0 || b < 0 || a >= kCount || b >= kCount) return true;
  return (self().matrix_[a] >> b) & 1u;
}

void Layers::setCollides(int a, int b, bool on) {
  if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
  Layers& l = self();
  if (on) {
    // Both rows change together to keep the matrix symmetric: for 2 and 5, row 2 gets bit 5 and
    // row 5 gets bit 2.
    l.matrix_[a] |= 1u << b;
    l.matrix_[b] |= 1u << a;
  } else {
    l.matrix_[a] &= ~(1u << b);
    l.matrix_[b] &= ~(1u << a);
  }
}

void Layers::setName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kCount) self().names_[layer] = name;
}

bool Layers::load(const std::string& file) {
  reset();
  std::ifstream in(file);
  if (!in) {
    logWarn("layer settings %s not found; using one Default layer", file.c_str());
    return false;
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
    logError("layer settings %s: not a JSON object with a \"layers\" list", file.c_str());
    return false;
  }
  auto& list = j["layers"];
  // A non-string entry still uses up its index and leaves that slot's default name. Entries from
  // index 32 on are ignored.
  for (size_t i = 0; i < list.size() && i < kCount; ++i)
    if (list[i].is_string()) self().names_[i] = list[i].get<std::string>();
  if (j.contains("ignore") && j["ignore"].is_array()) {
    for (size_t k = 0; k < j["ignore"].size(); ++k) {
      auto& pair = j["ignore"][k];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        logError("layer settings %s: ignore[%zu] is not a pair of names", file.c_str(), k);
        // A bad pair is logged and skipped; the rest still apply and load returns true.
        continue;
      }
      int a = nameToLayer(pair[0].get<std::string>()), b = nameToLayer(pair[1].get<std::string>());
      if (a < 0 || b < 0) {
        logError("layer settings %s: ignore[%zu] names an unknown layer", file.c_str(), k);
        continue;
      }
      setCollides(a, b, false);
    }
  }
  return true;
}

}  // namespace engine
