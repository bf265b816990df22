#pragma once
// Local stand-in for an ad mediation kit: a banner slot plus interstitial,
// rewarded and app-open units that "load" after a delay and "show" as a
// placeholder card the UI draws until it calls closeShowing().
//
// Every call only queues events; they are delivered from update() on the
// main thread, in the order they were queued. Handlers are plain lists per
// ad format (banner, interstitial, rewarded, appOpen) and event kind; an
// event queued from inside a handler is delivered at the next update().
//
// Showing a full-screen ad queues pause and "revenue paid"; closing it queues
// resume, then (rewarded units only) "reward received", then "hidden". On a phone a
// full-screen ad sends the app to the background; onPause/onResume stand in
// for that.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "BANNER", "INTER", "REWARDED", "APPOPEN".
const char* adFormatName(AdFormat format);

enum class AdErrorCode { NoFill, NetworkError, Timeout, NotReady, NotInitialised, AlreadyShowing };
// "NoFill", "NetworkError", …
const char* adErrorName(AdErrorCode code);

struct AdImpression {
  std::string adUnitId;
  std::string adFormat;     // adFormatName()
  std::string networkName;  // "LocalStandIn"
  std::string placement;
  double revenue = 0.0;     // USD
};

struct AdColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct AdKitOptions {
  bool failLoads = false;   // every load ends in "load failed" with failCode
  bool neverReady = false;  // loads never complete; units stay not ready
  double loadDelay = 1.0;   // seconds of real time from load() to its result
  AdErrorCode failCode = AdErrorCode::NoFill;
};

// Handler lists for one ad format. Kinds a format never sends stay silent
// (a banner is never "hidden"; only rewarded units send rewardReceived).
struct AdEvents {
  using UnitHandler = std::function<void(const std::string& adUnitId)>;
  using ErrorHandler = std::function<void(const std::string& adUnitId, AdErrorCode code)>;
  using RevenueHandler = std::function<void(const std::string& adUnitId, const AdImpression&)>;

  std::vector<UnitHandler> loaded;
  std::vector<ErrorHandler> loadFailed;
  std::vector<ErrorHandler> displayFailed;
  std::vector<UnitHandler> clicked;
  std::vector<UnitHandler> hidden;
  std::vector<UnitHandler> rewardReceived;
  std::vector<RevenueHandler> revenuePaid;
};

class AdKit {
 public:
  explicit AdKit(AdKitOptions options = {}) : options_(options) {}

  void setOptions(const AdKitOptions& options) { options_ = options; }
  const AdKitOptions& options() const { return options_; }

  void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
  // Queues "initialised". Loads before this fail with NotInitialised.
  void initialise();
  bool initialised() const { return initialised_; }

  // Banner (one slot): created at the top centre and loaded at once;
  // re-creating replaces the previous banner.
  void createBanner(const std::string& adUnitId, AdColor background);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  // Shown and loaded: the UI draws the strip.
  bool bannerVisible() const;
  const std::string& bannerUnit() const { return banner_.unit.unitId; }
  AdColor bannerBackground() const { return banner_.background; }
  // The UI calls this when the player taps the banner strip.
  void clickBanner();

  // Full-screen units (Interstitial, Rewarded, AppOpen). load() of a unit
  // that is loading or ready does nothing.
  void load(AdFormat format, const std::string& adUnitId);
  bool isReady(AdFormat format, const std::string& adUnitId) const;
  // Not ready (or another ad showing) → "display failed".
  void show(AdFormat format, const std::string& adUnitId, const std::string& placement = {});
  // The unit on screen, empty when none; the UI draws the placeholder card.
  const std::string& showingUnit() const { return showing_.unitId; }
  AdFormat showingFormat() const { return showing_.format; }
  void closeShowing();

  // Advances loads and delivers queued events. realNow: real seconds.
  void update(double realNow);

  std::vector<std::function<void()>> onInitialised;
  std::vector<std::function<void()>> onPause;
  std::vector<std::function<void()>> onResume;
  AdEvents banner;
  AdEvents interstitial;
  AdEvents rewarded;
  AdEvents appOpen;
  AdEvents& events(AdFormat format);

 private:
  enum class EventKind {
    Initialised, Pause, Resume, Loaded, LoadFailed, DisplayFailed, Clicked, Hidden,
    RewardReceived, RevenuePaid
  };
  struct Event {
    EventKind kind;
    AdFormat format;
    std::string unitId;
    AdErrorCode error = AdErrorCode::NoFill;
    AdImpression impression;
  };
  enum class LoadState { Idle, Loading, Ready };
  struct Unit {
    AdFormat format;
    std::string unitId;
    LoadState state = LoadState::Idle;
    double startedAt = -1.0;  // < 0: stamped at the next update()
  };
  struct Banner {
    Unit unit{AdFormat::Banner, {}};
    AdColor background;
    bool created = false;
    bool shown = false;
    bool paidForShow = false;  // revenue sent for the current showing
  };
  struct Showing {
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
  };

  void queue(EventKind kind, AdFormat format, const std::string& unitId,
             AdErrorCode error = AdErrorCode::NoFill);
  void queueRevenue(AdFormat format, const std::string& unitId, const std::string& placement);
  void startLoad(Unit& unit);
  // True when the unit's load just finished as loaded.
  bool advance(Unit& unit);
  Unit* findUnit(AdFormat format, const std::string& adUnitId);
  const Unit* findUnit(AdFormat format, const std::string& adUnitId) const;
  void deliver(const Event& e);

  AdKitOptions options_;
  std::string sdkKey_;
  bool initialised_ = false;
  double now_ = 0.0;
  Banner banner_;
  std::vector<Unit> units_;
  Showing showing_;
  std::deque<Event> queue_;
  std::deque<Event> delivering_;
};

}  // namespace engine
