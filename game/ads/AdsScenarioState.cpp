/*
 * Collects a JSON snapshot of the ad module from three places: static fields, the mediation
 * adapter and its kit. The static part is written even without a manager; the per-slot part needs
 * an adapter and is left out otherwise. It only reads state, and times that do not apply appear as
 * null.
 */
#include "game/ads/AdsScenarioState.h"

#include "engine/kits/AdKit.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/AnalyticsLogMgr.h"
#include "game/ads/MediationAds.h"

namespace QVRFramework {

using nlohmann::json;

namespace {

// Exact comparison is enough, since NEVER is a marker and not a computed time.
json timeOrNull(float t) { return t == MediationAds::NEVER ? json() : json(t); }

// The adapter uses a negative time for "no retry pending"; 0 is a real time and is kept.
json retryAt(float t) { return t < 0 ? json() : json(t); }

}  // namespace

json AdsStateDump() {
  json out;
  out["gameTime"] = MediationAds::Now();
  out["causeLeaveGame"] = CauseLeaveGameName(AdsMgr::causeLeaveGame);
  out["lastTimeShowInter"] = timeOrNull(MediationAds::lastTimeShowInter);
  out["interCountdownDone"] = MediationAds::InterCountdownIsDone();
  json sent = json::array();
  for (const std::string& line : AnalyticsLogMgr::Sent()) sent.push_back(line);
  // The two can differ: after 70 reports sentCount is 70, while the array holds the latest 64
  // lines.
  out["analytics"] = {{"sentCount", AnalyticsLogMgr::SentCount()}, {"sent", sent}};

  AdsMgr* mgr = AdsMgr::instance.get();
  MediationAds* ads = mgr ? mgr->Mediation() : nullptr;
  out["manager"] = mgr != nullptr;
  // A reader of the dump must expect the slot keys below to be absent here, not null.
  if (!ads) return out;
  const AdditionAdsType g = AdditionAdsType::General;
  engine::AdKit& kit = ads->kit();
  out["sdkInitialised"] = ads->sdkInitialised();
  // "shown" is what the game last asked for and "visible" is what the kit says, so they can
  // disagree, for instance before the SDK has initialised.
  out["banner"] = {{"requested", ads->isBannerRequested}, {"shown", ads->bannerShown()}, {"visible", kit.bannerVisible()}};
  out["interstitial"] = {{"loaded", ads->IsInterstitialLoaded(g)},
                         {"retryAttempt", ads->interstitialRetryAttempt},
                         {"retryAt", retryAt(ads->interstitialRetryAt())}};
  out["rewarded"] = {{"loaded", ads->IsRewardVideoLoaded(g)},
                     {"retryAttempt", ads->rewardedRetryAttempt},
                     {"retryAt", retryAt(ads->rewardedRetryAt())},
                     {"lastTimeShow", timeOrNull(ads->lastTimeShowReward)}};
  out["openApp"] = {{"loaded", ads->IsOpenAppLoaded(g)}};
  // An empty unit means no ad is on screen.
  out["showing"] = kit.showingUnit().empty()
                       ? json()
                       : json{{"unit", kit.showingUnit()}, {"format", engine::adFormatName(kit.showingFormat())}};
  return out;
}

}  // namespace QVRFramework
