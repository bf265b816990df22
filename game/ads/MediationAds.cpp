/*
 * Drives one ad kit for the mediation network: it loads each slot after the SDK reports ready,
 * shows ads on request and reloads them from the kit's events. Init registers for the ready event,
 * OnSdkInitialised then sets up the four slots, and from there closed or failed ads trigger the
 * next load. Failed interstitial and rewarded loads are not repeated at once; their handlers store
 * a due time that Update checks each frame. Showing a full-screen ad also sets
 * AdsMgr::causeLeaveGame, so that the return from it is not taken for a normal resume.
 */
#include "game/ads/MediationAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/kits/AdKit.h"
#include "engine/time/Time.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/AnalyticsLogMgr.h"

namespace QVRFramework {

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdImpression;

namespace {

constexpr const char* kPlacement = "General";

// A kit handler that runs `f` only while the adapter lives and only for its own unit.
template <typename F>
auto forUnit(std::weak_ptr<int> alive, std::string unit, F f) {
  // The kit keeps these handlers in its lists and may call them after the adapter is gone, or for
  // another unit of the same format. The weak pointer expires with the adapter's alive_, so the
  // test must come before `f` touches a captured `this`.
  return [alive = std::move(alive), unit = std::move(unit), f = std::move(f)](const std::string& id, auto&&... rest) {
    if (alive.expired() || id != unit) return;
    f(rest...);
  };
}

}  // namespace

MediationAds::MediationAds(engine::AdKit& kit) : kit_(kit) {
  adsNetwork = AdsNetwork::Mediation;
  AdsConfig::Load();
}

// No handler is taken out of the kit here; the release of alive_ is what silences them.
MediationAds::~MediationAds() = default;

float MediationAds::Now() { return timeSource ? timeSource() : engine::time().now(); }

// Strictly more than the delay: after an ad at 100 s this is still false at 190 s and true at
// 190.5 s.
bool MediationAds::InterCountdownIsDone() { return Now() - lastTimeShowInter > AdsConfig::Interstitial_Delay; }

// Doubles with each failure: 2 s after the first, 4 s after the second, 8 s after the third, until
// the exponent reaches MAX_RETRY_EXPONENT. The clamp also turns a negative count into 1 s.
float MediationAds::RetryDelay(int attempts) {
  return std::pow(2.0f, static_cast<float>(std::clamp(attempts, 0, MAX_RETRY_EXPONENT)));
}

// Gives an empty string, not an error, for a slot without an entry.
std::string MediationAds::GetIdAds(AdsType adsType, AdditionAdsType additionAdsType) const {
  auto it = AdsConfig::AdsKeyAndroid.find({adsNetwork, adsType, additionAdsType});
  return it == AdsConfig::AdsKeyAndroid.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- set-up

void MediationAds::Init() {
  std::weak_ptr<int> alive = alive_;
  // Registered before initialise(), so the event is caught even if the kit reports during that
  // call. It carries no unit, hence the alive test by hand in place of forUnit.
  kit_.onInitialised.push_back([this, alive] {
    if (!alive.expired()) OnSdkInitialised();
  });
  kit_.setSdkKey(AdsConfig::MediationSdkKey);
  kit_.initialise();
}

void MediationAds::OnSdkInitialised() {
  // A second ready event would register every handler again and so double each load, callback and
  // revenue report.
  if (sdkInitialised_) return;
  sdkInitialised_ = true;
  engine::logInfo("ads: mediation SDK initialised");
  InitOpenApp();
  InitRewardedAds();
  InitInterstitial();
  InitBanner();
}

// Has to stay callable without an adapter object, since the revenue handlers capture no `this`.
void MediationAds::ReportRevenue(const AdImpression& impression) {
  AnalyticsLogMgr::TrackAdImpression(impression);
  AnalyticsLogMgr::TrackAdRevenueAttribution(impression);
}

void MediationAds::InitOpenApp() {
  const std::string id = GetIdAds(AdsType::OpenApp, AdditionAdsType::General);
  engine::AdEvents& ev = kit_.appOpen;
  std::weak_ptr<int> alive = alive_;
  // Any closed app-open ad brings the next one.
  ev.hidden.push_back([this, alive, id](const std::string&) {
    if (!alive.expired()) kit_.load(AdFormat::AppOpen, id);
  });
  ev.revenuePaid.push_back(forUnit(alive, id, [](const AdImpression& imp) {
    engine::logInfo("Open ad revenue paid");
    ReportRevenue(imp);
  }));
  // The handlers are in place before the first load, as in the other slots, so its outcome cannot
  // be missed. A failed app-open load has no timed retry; the next ShowOpenApp asks again.
  kit_.load(AdFormat::AppOpen, id);
}

void MediationAds::InitRewardedAds() {
  const std::string id = GetIdAds(AdsType::RewardVideo, AdditionAdsType::General);
  engine::AdEvents& ev = kit_.rewarded;
  std::weak_ptr<int> alive = alive_;
  ev.loaded.push_back(forUnit(alive, id, [this] {
    engine::logInfo("Rewarded ad loaded");
    // A success starts the back-off afresh, so the next failure waits 2 s again.
    rewardedRetryAttempt = 0;
  }));
  ev.loadFailed.push_back(forUnit(alive, id, [this](AdErrorCode code) {
    // Counted before the delay is computed: a first failure at 50 s gives attempt 1 and a retry at
    // 52 s; if that fails at 53 s, the next is due at 57 s.
    ++rewardedRetryAttempt;
    engine::logInfo("Rewarded ad failed to load with error code: %s", engine::adErrorName(code));
    rewardedRetryAt_ = Now() + RetryDelay(rewardedRetryAttempt);
  }));
  // An ad that could not be displayed is replaced at once, without the back-off used for failed
  // loads.
  ev.displayFailed.push_back(forUnit(alive, id, [this, id](AdErrorCode code) {
    engine::logInfo("Rewarded ad failed to display with error code: %s", engine::adErrorName(code));
    kit_.load(AdFormat::Rewarded, id);
  }));
  ev.hidden.push_back(forUnit(alive, id, [this, id] {
    engine::logInfo("Rewarded ad dismissed");
    kit_.load(AdFormat::Rewarded, id);
  }));
  ev.rewardReceived.push_back(forUnit(alive, id, [this] {
    // Runs the callback stored by the latest ShowRewardvideo that passed its delay test. The
    // reward hangs on this event, not on the ad closing.
    if (callbackRewardvideoDone) callbackRewardvideoDone();
    engine::logInfo("Rewarded ad received reward");
  }));
  ev.revenuePaid.push_back(forUnit(alive, id, [](const AdImpression& imp) {
    engine::logInfo("Rewarded ad revenue paid");
    ReportRevenue(imp);
  }));
  kit_.load(AdFormat::Rewarded, id);
}

void MediationAds::InitInterstitial() {
  const std::string id = GetIdAds(AdsType::Interstitial, AdditionAdsType::General);
  engine::AdEvents& ev = kit_.interstitial;
  std::weak_ptr<int> alive = alive_;
  ev.loaded.push_back(forUnit(alive, id, [this] {
    engine::logInfo("Interstitial loaded");
    interstitialRetryAttempt = 0;
  }));
  ev.loadFailed.push_back(forUnit(alive, id, [this](AdErrorCode code) {
    ++interstitialRetryAttempt;
    engine::logInfo("Interstitial failed to load with error code: %s", engine::adErrorName(code));
    interstitialRetryAt_ = Now() + RetryDelay(interstitialRetryAttempt);
  }));
  ev.displayFailed.push_back(forUnit(alive, id, [this, id](AdErrorCode) { kit_.load(AdFormat::Interstitial, id); }));
  ev.hidden.push_back(forUnit(alive, id, [this, id] {
    // The game's callback runs before the next load is requested.
    if (callbackInterstitialClose) callbackInterstitialClose();
    kit_.load(AdFormat::Interstitial, id);
  }));
  ev.revenuePaid.push_back(forUnit(alive, id, [](const AdImpression& imp) {
    engine::logInfo("Interstitial revenue paid");
    ReportRevenue(imp);
  }));
  kit_.load(AdFormat::Interstitial, id);
}

void MediationAds::InitBanner() {
  const std::string id = GetIdAds(AdsType::Banner, AdditionAdsType::General);
  engine::AdEvents& ev = kit_.banner;
  std::weak_ptr<int> alive = alive_;
  ev.loaded.push_back(forUnit(alive, id, [] { engine::logInfo("Banner ad loaded"); }));
  ev.loadFailed.push_back(forUnit(alive, id, [](AdErrorCode code) {
    engine::logInfo("Banner ad failed to load with error code: %s", engine::adErrorName(code));
  }));
  ev.clicked.push_back(forUnit(alive, id, [] {
    // The click takes the player out of the app; without this mark the return would bring an
    // app-open ad.
    AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
    engine::logInfo("Banner ad clicked");
  }));
  ev.revenuePaid.push_back(forUnit(alive, id, [](const AdImpression& imp) {
    engine::logInfo("Banner ad revenue paid");
    ReportRevenue(imp);
  }));
  kit_.createBanner(id, engine::AdColor{0, 0, 0, 0});
  isBannerRequested = true;
  // ShowBanner may have been called before the SDK was ready. It could then only record the wish,
  // which is carried out now that the banner exists.
  if (bannerShown_) kit_.showBanner(id);
}

// ---------------------------------------------------------------- requests and shows

void MediationAds::RequestInterstitial(AdditionAdsType t) { kit_.load(AdFormat::Interstitial, GetIdAds(AdsType::Interstitial, t)); }

void MediationAds::RequestRewardvideo(AdditionAdsType t) { kit_.load(AdFormat::Rewarded, GetIdAds(AdsType::RewardVideo, t)); }

void MediationAds::ShowBanner(AdditionAdsType t) {
  // Recorded even when there is no banner yet, so InitBanner can act on it; HideBanner withdraws
  // the wish in the same way.
  bannerShown_ = true;
  if (isBannerRequested) kit_.showBanner(GetIdAds(AdsType::Banner, t));
}

void MediationAds::HideBanner(AdditionAdsType t) {
  bannerShown_ = false;
  if (isBannerRequested) kit_.hideBanner(GetIdAds(AdsType::Banner, t));
}

// Asks the kit each time; the adapter keeps no loaded flag of its own that could go stale.
bool MediationAds::IsInterstitialLoaded(AdditionAdsType t) const {
  return kit_.isReady(AdFormat::Interstitial, GetIdAds(AdsType::Interstitial, t));
}

bool MediationAds::IsRewardVideoLoaded(AdditionAdsType t) const {
  return kit_.isReady(AdFormat::Rewarded, GetIdAds(AdsType::RewardVideo, t));
}

bool MediationAds::IsOpenAppLoaded(AdditionAdsType t) const {
  return kit_.isReady(AdFormat::AppOpen, GetIdAds(AdsType::OpenApp, t));
}

// Callers cannot count on the callback. Inside the delay it is dropped and the earlier one stays
// stored; with no ad ready it is stored, but runs only when some later interstitial closes.
void MediationAds::ShowInterstitial(AdditionAdsType t, Callback callbackInterClose) {
  const float now = Now();
  if (now - lastTimeShowInter < AdsConfig::Interstitial_Delay) return;
  callbackInterstitialClose = std::move(callbackInterClose);
  if (!IsInterstitialLoaded(t)) return;
  // The mark and the time are set before show(), so anything that runs during that call already
  // sees them.
  AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
  lastTimeShowInter = now;
  kit_.show(AdFormat::Interstitial, GetIdAds(AdsType::Interstitial, t), kPlacement);
}

void MediationAds::ShowRewardvideo(AdditionAdsType t, Callback callbackrewardDone) {
  const float now = Now();
  // With RewardVideo_Delay at 0 this stops nothing while the clock runs forward; it takes effect
  // once the constant is raised.
  if (now - lastTimeShowReward < AdsConfig::RewardVideo_Delay) return;
  callbackRewardvideoDone = std::move(callbackrewardDone);
  if (!IsRewardVideoLoaded(t)) return;
  AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
  kit_.show(AdFormat::Rewarded, GetIdAds(AdsType::RewardVideo, t), kPlacement);
  // Kept apart from lastTimeShowInter, so a rewarded video does not delay the next interstitial.
  lastTimeShowReward = now;
}

void MediationAds::ShowOpenApp(AdditionAdsType t) {
  const std::string id = GetIdAds(AdsType::OpenApp, t);
  // With nothing ready, this call only requests an ad and shows none; a later resume can use it.
  if (!IsOpenAppLoaded(t)) {
    kit_.load(AdFormat::AppOpen, id);
    return;
  }
  AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
  kit_.show(AdFormat::AppOpen, id, kPlacement);
  // An app-open ad counts as a full-screen ad, so interstitials wait out their 90 s after it. The
  // reverse does not hold: no delay is tested here.
  lastTimeShowInter = Now();
}

void MediationAds::Update() {
  const float now = Now();
  // A negative time means nothing is pending.
  if (interstitialRetryAt_ >= 0 && now >= interstitialRetryAt_) {
    // Cleared before the request: if the kit reports a failure during load(), the handler's new
    // due time must not be overwritten.
    interstitialRetryAt_ = -1;
    RequestInterstitial(AdditionAdsType::General);
  }
  if (rewardedRetryAt_ >= 0 && now >= rewardedRetryAt_) {
    rewardedRetryAt_ = -1;
    RequestRewardvideo(AdditionAdsType::General);
  }
}

}  // namespace QVRFramework
