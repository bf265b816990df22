/*
 * Sends reports to the analytics and attribution kits and keeps a short text record of what was
 * handed over. Each send picks its kit at the moment of the call, so a missing engine costs only
 * that report and a warning. The record is written after the kit call, which keeps skipped reports
 * out of it.
 */
#include "game/ads/AnalyticsLogMgr.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/AttributionKit.h"
#include "game/ads/AdsConfig.h"

namespace QVRFramework {
namespace {

// A kit given through SetKits wins over the engine's. The result is null when neither exists, and
// callers must check for that.
engine::AnalyticsKit* analyticsKit(engine::AnalyticsKit* set) {
  if (set) return set;
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? &e->analytics() : nullptr;
}

engine::AttributionKit* attributionKit(engine::AttributionKit* set) {
  if (set) return set;
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? &e->attribution() : nullptr;
}

}  // namespace

// Only the pointers are stored, so the kits must outlive their use here or be replaced first;
// passing nullptr returns to the engine's kit.
void AnalyticsLogMgr::SetKits(engine::AnalyticsKit* analytics, engine::AttributionKit* attribution) {
  analytics_ = analytics;
  attribution_ = attribution;
}

void AnalyticsLogMgr::Remember(std::string line) {
  // Counts every report of the run, also those whose lines are dropped from the front of the deque
  // below.
  ++sentCount_;
  sent_.push_back(std::move(line));
  while (sent_.size() > SENT_KEPT) sent_.pop_front();
}

void AnalyticsLogMgr::ClearSent() {
  sent_.clear();
  sentCount_ = 0;
}

void AnalyticsLogMgr::LogEvent(const std::string& customEventName) {
  engine::AnalyticsKit* kit = analyticsKit(analytics_);
  if (!kit) {
    engine::logWarn("analytics: no analytics kit; \"%s\" is not sent", customEventName.c_str());
    return;
  }
  kit->logEvent(customEventName);
  Remember("analytics " + customEventName);
}

void AnalyticsLogMgr::TrackAdImpression(const engine::AdImpression& impressionData) {
  engine::AnalyticsKit* kit = analyticsKit(analytics_);
  if (!kit) {
    engine::logWarn("analytics: no analytics kit; the ad impression is not sent");
    return;
  }
  // Makes sure the platform name is filled in even if nothing has loaded the settings yet; after
  // the first load the call returns at once.
  AdsConfig::Load();
  kit->logEvent("ad_impression", {{"ad_platform", AdsConfig::MediationPlatformName},
                                  {"ad_source", impressionData.networkName},
                                  {"ad_unit_name", impressionData.adUnitId},
                                  {"ad_format", impressionData.adFormat},
                                  {"value", impressionData.revenue},
                                  {"currency", std::string(CURRENCY)}});
  Remember("analytics ad_impression " + impressionData.adFormat);
  // Six decimals, because the revenue of one impression can be tiny: 0.0012 prints as 0.001200,
  // where two decimals would show 0.00.
  engine::logInfo("analytics: ad impression %s %s %.6f %s", impressionData.adFormat.c_str(),
                  impressionData.adUnitId.c_str(), impressionData.revenue, CURRENCY);
}

// Independent of TrackAdImpression: if one kit is missing, the other report still goes out.
void AnalyticsLogMgr::TrackAdRevenueAttribution(const engine::AdImpression& _adInfo) {
  engine::AttributionKit* kit = attributionKit(attribution_);
  if (!kit) {
    engine::logWarn("analytics: no attribution kit; the ad revenue is not sent");
    return;
  }
  AdsConfig::Load();
  kit->trackAdRevenue(AdsConfig::AttributionMediationSource, _adInfo.revenue, CURRENCY, _adInfo.networkName,
                      _adInfo.adUnitId, _adInfo.placement);
  Remember("attribution ad_revenue " + _adInfo.adFormat);
  engine::logInfo("analytics: ad revenue %.6f %s from %s (%s) sent for attribution", _adInfo.revenue, CURRENCY,
                  _adInfo.networkName.c_str(), _adInfo.adUnitId.c_str());
}

}  // namespace QVRFramework
