#pragma once
// The game's one entry point to advertising: a scene singleton that survives scene
// loads and sends every request, by ad network and kind, to that network's adapter.
//
// On creation it logs "EnterGame", registers, and starts the mediation adapter on the
// engine's ad kit. Coming back to the app (resume) shows an app-open ad unless the
// player left for an ad or a banner click.
//
// The interstitial gate (skill change, map change, map reset): after 30 s of play,
// more than 90 s after the last full-screen ad and with an interstitial ready, the
// confirmation popup asks first; confirming runs the step, then shows the interstitial
// (and hides the banner when there is no network). Otherwise the step runs at once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/ads/AdsTypes.h"
#include "game/ads/BaseAds.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class AdKit;
class Node;
}  // namespace engine

namespace QVRFramework {

class MediationAds;

class AdsMgr : public Dovrel::Kestrune::BaseSingleton<AdsMgr> {
 public:
  using Callback = BaseAds::Callback;
  // Game seconds of play before the gate may ask.
  static constexpr float INTER_GATE_MIN_PLAY_TIME = 30.0f;

  static inline CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;
  // The kit adapters use; nullptr: the running engine's (tests set their own).
  static inline engine::AdKit* kitOverride = nullptr;

  std::map<AdsNetwork, std::unique_ptr<BaseAds>> dictAdsNetwork;

  AdsMgr();
  ~AdsMgr() override;

  void InitAds(AdsNetwork adsNetwork);
  void RequestAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
  void ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType, Callback callbackReward = {},
               Callback callinterClose = {});
  void HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType);
  bool CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) const;
  void ReloadBanner(AdsNetwork, AdditionAdsType) {}

  // The mediation adapter, or nullptr.
  MediationAds* Mediation() const;

  // Runs `step` behind the confirmation popup `popupNode` (a node with a
  // WarringShowInterPopup) when an interstitial may show, else at once. Without an ad
  // manager or a popup the step runs at once.
  static void InterstitialGate(engine::Node* popupNode, const std::string& message, std::function<void()> step);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onResume() override;

 private:
  BaseAds* Adapter(AdsNetwork adsNetwork) const;
  std::unique_ptr<engine::AdKit> ownKit_;  // without an engine (tools, tests)
};

}  // namespace QVRFramework
