#pragma once
// Local stand-in for an analytics kit: each event becomes a line
//   {"t": <unix time>, "kit": "analytics", "event": name, "params": {...}}
// in the kit log (analytics.log in the data folder).
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/kits/KitLog.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, double>;
// Kept in the given order in the log line.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsKit {
 public:
  explicit AnalyticsKit(DataFolder& folder) : log_(folder) {}

  void logEvent(const std::string& name) { logEvent(name, {}); }
  void logEvent(const std::string& name, const AnalyticsParams& params);

 private:
  KitLog log_;
};

}  // namespace engine
