/*
 * Turns enumerators into fixed text, with "?" for a value outside the enumeration.
 */
#include "game/ads/AdsTypes.h"

namespace QVRFramework {

// AdsConfig builds the settings file's slot names from these strings, so changing one makes its
// lookup miss.
const char* AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::Banner: return "Banner";
    case AdsType::Interstitial: return "Interstitial";
    case AdsType::RewardVideo: return "RewardVideo";
    case AdsType::OpenApp: return "OpenApp";
  }
  return "?";
}

const char* CauseLeaveGameName(CauseLeaveGame cause) {
  switch (cause) {
    case CauseLeaveGame::None: return "None";
    case CauseLeaveGame::ShowAds: return "ShowAds";
    case CauseLeaveGame::Other: return "Other";
  }
  return "?";
}

}  // namespace QVRFramework
