#pragma once
// The game's only link to the analytics and attribution kits: one plain event at
// start and, per paid ad impression, an "ad_impression" event plus an ad revenue
// record. The kits are the running engine's unless set (tests).
#include <deque>
#include <string>

namespace engine {
class AnalyticsKit;
class AttributionKit;
struct AdImpression;
}  // namespace engine

namespace QVRFramework {

class AnalyticsLogMgr {
 public:
  static constexpr const char* CURRENCY = "USD";

  static void LogEvent(const std::string& customEventName);
  static void TrackAdImpression(const engine::AdImpression& impressionData);
  static void TrackAdRevenueAttribution(const engine::AdImpression& _adInfo);

  // nullptr: the running engine's kit.
  static void SetKits(engine::AnalyticsKit* analytics, engine::AttributionKit* attribution);

  // What was sent this run, one short line per report ("analytics EnterGame",
  // "attribution INTER 0.0012"), the latest SENT_KEPT of them, for the scenario dump.
  static constexpr size_t SENT_KEPT = 64;
  static const std::deque<std::string>& Sent() { return sent_; }
  static size_t SentCount() { return sentCount_; }
  static void ClearSent();

 private:
  static void Remember(std::string line);
  static inline engine::AnalyticsKit* analytics_ = nullptr;
  static inline engine::AttributionKit* attribution_ = nullptr;
  static inline std::deque<std::string> sent_;
  static inline size_t sentCount_ = 0;
};

}  // namespace QVRFramework
