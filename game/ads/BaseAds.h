#pragma once
// One ad network's adapter. Every operation takes the placement; the base does
// nothing (the Show operations keep their callback) and reports nothing loaded.
#include <functional>

#include "game/ads/AdsTypes.h"

namespace QVRFramework {

class BaseAds {
 public:
  using Callback = std::function<void()>;

  virtual ~BaseAds() = default;

  Callback callbackRewardvideoDone;
  Callback callbackInterstitialClose;
  AdsNetwork adsNetwork = AdsNetwork::Secondary;

  virtual void Init() {}
  virtual void RequestBanner(AdditionAdsType) {}
  virtual void RequestInterstitial(AdditionAdsType) {}
  virtual void RequestRewardvideo(AdditionAdsType) {}
  virtual void ShowBanner(AdditionAdsType) {}
  virtual void HideBanner(AdditionAdsType) {}
  virtual void ShowInterstitial(AdditionAdsType, Callback callbackInterClose) {
    callbackInterstitialClose = std::move(callbackInterClose);
  }
  virtual void ShowRewardvideo(AdditionAdsType, Callback callbackrewardDone) {
    callbackRewardvideoDone = std::move(callbackrewardDone);
  }
  virtual void ShowOpenApp(AdditionAdsType) {}
  virtual bool IsBannerLoaded(AdditionAdsType) const { return false; }
  virtual bool IsInterstitialLoaded(AdditionAdsType) const { return false; }
  virtual bool IsRewardVideoLoaded(AdditionAdsType) const { return false; }
  virtual bool IsOpenAppLoaded(AdditionAdsType) const { return false; }

  // Once per frame: pending reloads whose wait has passed.
  virtual void Update() {}
};

}  // namespace QVRFramework
