#pragma once
// Local stand-in for an attribution kit: ad revenue records become lines
//   {"t": …, "kit": "attribution", "event": "ad_revenue", "source": …,
//    "revenue": …, "currency": …, "network": …, "unit": …, "placement": …}
// in the kit log (analytics.log in the data folder).
#include <string>

#include "engine/kits/KitLog.h"

namespace engine {

class AttributionKit {
 public:
  explicit AttributionKit(DataFolder& folder) : log_(folder) {}

  void trackAdRevenue(const std::string& sourceId, double revenue, const std::string& currency,
                      const std::string& network, const std::string& unit,
                      const std::string& placement);

 private:
  KitLog log_;
};

}  // namespace engine
