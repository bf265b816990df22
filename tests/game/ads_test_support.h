#pragma once
// The ad manager on a stand-in ad kit of the test's own, a settable game clock and
// analytics kits writing into a temporary data folder. Every static of the ad module
// is put back afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kits/AdKit.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/AttributionKit.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/AnalyticsLogMgr.h"
#include "game/ads/MediationAds.h"

namespace ads_test {

struct AdsStandIn {
  static inline float now = 0;  // game seconds, as the ad module reads them
  std::filesystem::path dir;
  engine::DataFolder folder;
  engine::AnalyticsKit analytics{folder};
  engine::AttributionKit attribution{folder};
  engine::AdKit kit;
  double realNow = 0;  // the kit's clock
  engine::Ref<QVRFramework::AdsMgr> mgr;  // the scene owns it

  explicit AdsStandIn(engine::AdKitOptions options = {})
      : dir(std::filesystem::temp_directory_path() / ("kestrune-ads-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(reinterpret_cast<uintptr_t>(this)))),
        folder(dir),
        kit(options) {
    now = 0;
    QVRFramework::MediationAds::timeSource = [] { return now; };
    QVRFramework::AdsMgr::kitOverride = &kit;
    QVRFramework::AnalyticsLogMgr::SetKits(&analytics, &attribution);
    QVRFramework::AnalyticsLogMgr::ClearSent();
  }
  ~AdsStandIn() {
    QVRFramework::MediationAds::timeSource = nullptr;
    QVRFramework::MediationAds::lastTimeShowInter = QVRFramework::MediationAds::NEVER;
    QVRFramework::AdsMgr::causeLeaveGame = QVRFramework::CauseLeaveGame::None;
    QVRFramework::AdsMgr::kitOverride = nullptr;
    QVRFramework::AdsMgr::instance.reset();
    QVRFramework::AnalyticsLogMgr::SetKits(nullptr, nullptr);
    QVRFramework::AnalyticsLogMgr::ClearSent();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Creates the manager on a root node of `scene` (it sets up the kit at once).
  QVRFramework::AdsMgr* Create(engine::Scene& scene) {
    mgr = engine::Ref<QVRFramework::AdsMgr>(scene.createNode("AdsMgr")->addComponent<QVRFramework::AdsMgr>());
    return mgr.get();
  }
  QVRFramework::MediationAds& ads() const { return *mgr->Mediation(); }

  // Lets `seconds` of kit time pass in small steps, game time along with it, running
  // the adapter's per-frame step as the manager's update would.
  void Run(double seconds, double step = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      realNow += step;
      now += static_cast<float>(step);
      kit.update(realNow);
      ads().Update();
    }
  }
  // The kit set up and every slot loaded (the stand-in takes one second per load).
  void LoadAll() { Run(1.5); }

  bool interReady() const {
    return mgr->CheckAdsLoaded(QVRFramework::AdsNetwork::Mediation, QVRFramework::AdsType::Interstitial,
                               QVRFramework::AdditionAdsType::General);
  }

  // The lines of analytics.log.
  std::vector<nlohmann::ordered_json> LogLines() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / "analytics.log");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
};

}  // namespace ads_test
