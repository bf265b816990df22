/*
 * Flattens an event's name and typed parameters into one JSON record; a key given twice keeps its
 * later value.
 */
#include "engine/kits/AnalyticsKit.h"

#include <nlohmann/json.hpp>

namespace engine {

void AnalyticsKit::logEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params)
    std::visit([&, &key = key](const auto& v) { p[key] = v; }, value);
  log_.append("analytics", {{"event", name}, {"params", std::move(p)}});
}

}  // namespace engine
