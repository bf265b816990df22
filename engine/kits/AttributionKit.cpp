/*
 * Hands each ad revenue record to the kit log as one line with a fixed event name, its fields in
 * the order listed here; the revenue goes in as the number given, with no currency conversion.
 */
#include "engine/kits/AttributionKit.h"

#include <nlohmann/json.hpp>

namespace engine {

void AttributionKit::trackAdRevenue(const std::string& sourceId, double revenue,
                                    const std::string& currency, const std::string& network,
                                    const std::string& unit, const std::string& placement) {
  log_.append("attribution", {{"event", "ad_revenue"},
                              {"source", sourceId},
                              {"revenue", revenue},
                              {"currency", currency},
                              {"network", network},
                              {"unit", unit},
                              {"placement", placement}});
}

}  // namespace engine
