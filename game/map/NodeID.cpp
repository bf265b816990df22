/*
 * Converts block kinds to names and back, both from one table expanded from the header's list, so
 * a kind's value is its index in that table.
 */
#include "game/map/NodeID.h"

#include <iterator>
#include <string>
#include <unordered_map>

namespace Dovrel::Kestrune {
namespace {

#define KESTRUNE_X(name) #name,
const char* const kNames[] = {KESTRUNE_NODE_IDS(KESTRUNE_X)};
#undef KESTRUNE_X
static_assert(std::size(kNames) == kNodeIDCount);

}  // namespace

const char* nameOf(NodeID id) {
  int i = static_cast<int>(id);
  return i >= 0 && i < kNodeIDCount ? kNames[i] : "";
}

bool parseNodeID(std::string_view name, NodeID& out) {
  // Built on the first call; its keys view string literals, which outlive the map.
  static const std::unordered_map<std::string_view, NodeID> byName = [] {
    std::unordered_map<std::string_view, NodeID> m;
    for (int i = 0; i < kNodeIDCount; ++i) m.emplace(kNames[i], static_cast<NodeID>(i));
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return false;
  out = it->second;
  return true;
}

}  // namespace Dovrel::Kestrune
