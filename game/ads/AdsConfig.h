#pragma once
// The ad module's build settings: the mediation kit's SDK key, the ad unit of every
// slot and the two fixed names the analytics reports carry. They are read from the
// project settings file ProjectSettings/Ads.json (Load); a missing or broken file
// leaves stand-in values and logs why.
#include <map>
#include <string>
#include <tuple>

#include "game/ads/AdsTypes.h"

namespace QVRFramework {

struct AdsConfig {
  using SlotKey = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;

  static constexpr const char* SETTINGS_PATH = "ProjectSettings/Ads";
  static constexpr size_t SDK_KEY_LENGTH = 86;
  // Seconds between two full-screen ads, and between two rewarded videos.
  static constexpr float Interstitial_Delay = 90.0f;
  static constexpr float RewardVideo_Delay = 0.0f;

  static inline std::string MediationSdkKey;
  static inline std::map<SlotKey, std::string> AdsKeyAndroid;
  static inline std::map<SlotKey, std::string> AdsKeyIOS;
  // "ad_platform" of the analytics impression event.
  static inline std::string MediationPlatformName;
  // The attribution kit's source identifier for the mediation kit.
  static inline std::string AttributionMediationSource;

  // Reads the settings file once (later calls do nothing unless `force`). False when
  // the file is missing or broken; every slot still gets an identifier then.
  static bool Load(bool force = false);
  // Parses settings text; false (with the reason in `error`) when it is unusable.
  // Fields it lacks keep their stand-in values.
  static bool Parse(const std::string& text, std::string& error);
  // Stand-in values for every field.
  static void SetDefaults();
  // Whether a key has the kit's form: SDK_KEY_LENGTH letters, digits, '-' or '_'.
  static bool IsWellFormedSdkKey(const std::string& key);

 private:
  static inline bool loaded_ = false;
};

}  // namespace QVRFramework
