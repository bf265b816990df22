/*
 * Finds the adapter for a network in dictAdsNetwork and forwards each request to it by ad kind;
 * with no adapter, requests do nothing and load checks answer false. onCreate must store the
 * adapter before InitAds, which looks it up in the same map, and onUpdate then drives the
 * adapter's delayed reloads. The static causeLeaveGame links this class with MediationAds: the
 * adapter marks departures caused by ads, and onResume reads and clears the mark.
 */
#include "game/ads/AdsMgr.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/kits/AdKit.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/ads/AnalyticsLogMgr.h"
#include "game/ads/MediationAds.h"
#include "game/ads/WarringShowInterPopup.h"

namespace QVRFramework {

// Constructor and destructor are defined here because the header only forward-declares AdKit, and
// destroying the unique_ptr to it needs the full type.
AdsMgr::AdsMgr() = default;
AdsMgr::~AdsMgr() = default;

void AdsMgr::onCreate() {
  if (instance && instance.get() != this) {
    // A reloaded scene brought a second manager: the first one stays.
    node()->setActive(false);
    node()->destroy();
    return;
  }
  AnalyticsLogMgr::LogEvent("EnterGame");
  node()->setPersistent(true);
  instance = engine::Ref<AdsMgr>(this);

  // Order of choice: the override, then the running engine's kit, then one owned by this manager.
  engine::AdKit* kit = kitOverride;
  if (!kit) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
      kit = &e->ads();
    } else {
      ownKit_ = std::make_unique<engine::AdKit>();
      kit = ownKit_.get();
    }
  }
  dictAdsNetwork[AdsNetwork::Mediation] = std::make_unique<MediationAds>(*kit);
  InitAds(AdsNetwork::Mediation);
}

// Uses find, not operator[], which would insert a null adapter that onUpdate would then
// dereference.
BaseAds* AdsMgr::Adapter(AdsNetwork adsNetwork) const {
  auto it = dictAdsNetwork.find(adsNetwork);
  return it == dictAdsNetwork.end() ? nullptr : it->second.get();
}

// The cast holds as long as only a MediationAds is stored under this network, as onCreate does.
MediationAds* AdsMgr::Mediation() const { return static_cast<MediationAds*>(Adapter(AdsNetwork::Mediation)); }

void AdsMgr::InitAds(AdsNetwork adsNetwork) {
  if (BaseAds* ads = Adapter(adsNetwork)) ads->Init();
}

void AdsMgr::RequestAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) {
  BaseAds* ads = Adapter(adsNetwork);
  if (!ads) return;
  switch (adsType) {
    case AdsType::Banner: ads->RequestBanner(additionAdsType); break;
    case AdsType::Interstitial: ads->RequestInterstitial(additionAdsType); break;
    case AdsType::RewardVideo: ads->RequestRewardvideo(additionAdsType); break;
    // App-open ads have no request call; the adapter loads them itself after initialisation, after
    // one closes, and when a show finds none ready.
    case AdsType::OpenApp: break;
  }
}

// Each callback belongs to one kind: callbackReward to rewarded videos, callinterClose to
// interstitials. For other kinds, or without an adapter, they are dropped without being run.
void AdsMgr::ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType, Callback callbackReward,
                     Callback callinterClose) {
  BaseAds* ads = Adapter(adsNetwork);
  if (!ads) return;
  switch (adsType) {
    case AdsType::Banner: ads->ShowBanner(additionAdsType); break;
    case AdsType::Interstitial: ads->ShowInterstitial(additionAdsType, std::move(callinterClose)); break;
    case AdsType::RewardVideo: ads->ShowRewardvideo(additionAdsType, std::move(callbackReward)); break;
    case AdsType::OpenApp: ads->ShowOpenApp(additionAdsType); break;
  }
}

void AdsMgr::HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType) {
  if (BaseAds* ads = Adapter(adsNetwork)) ads->HideBanner(additionAdsType);
}

bool AdsMgr::CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) const {
  BaseAds* ads = Adapter(adsNetwork);
  if (!ads) return false;
  switch (adsType) {
    case AdsType::Banner: return ads->IsBannerLoaded(additionAdsType);
    case AdsType::Interstitial: return ads->IsInterstitialLoaded(additionAdsType);
    case AdsType::RewardVideo: return ads->IsRewardVideoLoaded(additionAdsType);
    case AdsType::OpenApp: return ads->IsOpenAppLoaded(additionAdsType);
  }
  return false;
}

void AdsMgr::onUpdate() {
  for (auto& [network, ads] : dictAdsNetwork) ads->Update();
}

void AdsMgr::onResume() {
  if (causeLeaveGame == CauseLeaveGame::None) ShowAds(AdsNetwork::Mediation, AdsType::OpenApp, AdditionAdsType::General);
  // The mark excuses a single resume. After a banner click the first return shows no ad and clears
  // it, so the next return may show one.
  causeLeaveGame = CauseLeaveGame::None;
}

void AdsMgr::InterstitialGate(engine::Node* popupNode, const std::string& message, std::function<void()> step) {
  AdsMgr* ads = instance.get();
  auto* popup = popupNode ? popupNode->getComponent<WarringShowInterPopup>() : nullptr;
  // The pointer tests come first because the last condition uses `ads`. Example: at 200 s of play
  // with the last full-screen ad at 120 s, only 80 s have passed, so the step runs at once; at 211
  // s the popup can ask.
  const bool offer = ads && popup && MediationAds::Now() > INTER_GATE_MIN_PLAY_TIME &&
                     MediationAds::InterCountdownIsDone() &&
                     ads->CheckAdsLoaded(AdsNetwork::Mediation, AdsType::Interstitial, AdditionAdsType::General);
  if (!offer) {
    // Only a missing popup is logged; too little play time, a running countdown or no loaded ad
    // are normal and pass silently.
    if (ads && !popup) engine::logWarn("ads: no confirmation popup; the step runs without an ad");
    if (step) step();
    return;
  }
  popup->ShowWarringInterPopup(
      [step = std::move(step)] {
        if (step) step();
        // Looked up again instead of captured, because the popup may be answered much later and
        // the step itself has just run.
        AdsMgr* mgr = instance.get();
        if (!mgr) return;
        // ShowAds checks the delay and the loaded state again, so an ad that is no longer
        // available is simply not shown.
        mgr->ShowAds(AdsNetwork::Mediation, AdsType::Interstitial, AdditionAdsType::General);
        engine::Engine* e = engine::Engine::currentOrNull();
        if (e && !e->hasNetwork()) mgr->HideBanner(AdsNetwork::Mediation, AdditionAdsType::General);
      },
      message);
}

KESTRUNE_COMPONENT(AdsMgr, "AdsMgr");

}  // namespace QVRFramework
