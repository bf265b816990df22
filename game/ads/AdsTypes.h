/*
 * Network, kind and placement together form the key of an ad unit; the leave cause decides whether
 * a resume shows an ad.
 */
#pragma once
// The ad module's enumerations.
namespace QVRFramework {

enum class AdsNetwork { Secondary = 0, Mediation = 1 };
enum class AdsType { Banner = 0, Interstitial = 1, RewardVideo = 2, OpenApp = 3 };
enum class AdditionAdsType { General = 0 };
enum class CauseLeaveGame { None = 0, ShowAds = 1, Other = 2 };

const char* AdsTypeName(AdsType type);
const char* CauseLeaveGameName(CauseLeaveGame cause);

}  // namespace QVRFramework
