#pragma once
// The mediation kit's adapter: sets the kit up, keeps every full-screen slot loaded
// (reload after each show, failed loads retried after 2^min(6, n) game seconds),
// keeps full-screen ads 90 s apart (shared with app-open ads) and reports every paid
// impression to analytics.
//
// Slot cycle: loading -> ready -> shown -> hidden -> loading. Kit events for other
// ad units are ignored (the app-open close reloads whatever unit closed).
#include <memory>
#include <string>

#include "game/ads/BaseAds.h"

namespace engine {
class AdKit;
struct AdImpression;
}  // namespace engine

namespace QVRFramework {

class MediationAds : public BaseAds {
 public:
  static constexpr float NEVER = -2147483648.0f;  // -2^31 s
  static constexpr int MAX_RETRY_EXPONENT = 6;

  explicit MediationAds(engine::AdKit& kit);
  ~MediationAds() override;

  bool isBannerRequested = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  float lastTimeShowReward = NEVER;
  // Shared by interstitials and app-open ads.
  static inline float lastTimeShowInter = NEVER;

  // More than Interstitial_Delay seconds since the last full-screen ad.
  static bool InterCountdownIsDone();
  // Seconds before the next load after `attempts` failures in a row: 2, 4, … 64.
  static float RetryDelay(int attempts);
  // Game seconds since the app started (tests may replace the clock).
  static float Now();
  static inline float (*timeSource)() = nullptr;

  std::string GetIdAds(AdsType adsType, AdditionAdsType additionAdsType) const;

  void Init() override;
  void RequestInterstitial(AdditionAdsType) override;
  void RequestRewardvideo(AdditionAdsType) override;
  void ShowBanner(AdditionAdsType) override;
  void HideBanner(AdditionAdsType) override;
  void ShowInterstitial(AdditionAdsType, Callback callbackInterClose) override;
  void ShowRewardvideo(AdditionAdsType, Callback callbackrewardDone) override;
  void ShowOpenApp(AdditionAdsType) override;
  bool IsBannerLoaded(AdditionAdsType) const override { return isBannerRequested; }
  bool IsInterstitialLoaded(AdditionAdsType) const override;
  bool IsRewardVideoLoaded(AdditionAdsType) const override;
  bool IsOpenAppLoaded(AdditionAdsType) const override;
  void Update() override;

  bool sdkInitialised() const { return sdkInitialised_; }
  bool bannerShown() const { return bannerShown_; }
  // Game time of the pending retry of a failed load; < 0 when none waits.
  float interstitialRetryAt() const { return interstitialRetryAt_; }
  float rewardedRetryAt() const { return rewardedRetryAt_; }
  engine::AdKit& kit() const { return kit_; }

 private:
  void OnSdkInitialised();
  void InitOpenApp();
  void InitRewardedAds();
  void InitInterstitial();
  void InitBanner();
  static void ReportRevenue(const engine::AdImpression& impression);

  engine::AdKit& kit_;
  // Kit handlers hold a weak copy: they go quiet once this adapter is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool sdkInitialised_ = false;
  bool bannerShown_ = false;  // asked to show; shown once the banner is created
  float interstitialRetryAt_ = -1;
  float rewardedRetryAt_ = -1;
};

}  // namespace QVRFramework
