/*
 * Simulates ad loading and showing with timers and an event queue, so no network is involved. A
 * unit moves from Idle to Loading in startLoad() and on to Ready in advance(), which update()
 * drives with the caller's clock; showing a full-screen unit puts it back to Idle. Calls such as
 * show() and closeShowing() change state at once but report through queue_, which update() drains
 * into the handler lists. initialise() must come before a load, and update() must keep being
 * called or loads never finish and handlers never run.
 */
#include "engine/kits/AdKit.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kNetworkName = "LocalStandIn";

// Fixed stand-in revenue per impression, USD.
double revenueFor(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return 0.0002;
    case AdFormat::Interstitial: return 0.0012;
    case AdFormat::Rewarded: return 0.0045;
    case AdFormat::AppOpen: return 0.0009;
  }
  return 0.0;
}

// Calls each handler of a list with a copy, so a handler may add handlers.
template <typename List, typename... Args>
void callAll(const List& list, const Args&... args) {
  // The size is read again on each pass, so a handler added while the list runs is also called for
  // this same event. The copy keeps the running function alive if that addition reallocates the
  // vector.
  for (size_t i = 0; i < list.size(); ++i) {
    auto handler = list[i];
    if (handler) handler(args...);
  }
}

}  // namespace

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "?";
}

const char* adErrorName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NetworkError: return "NetworkError";
    case AdErrorCode::Timeout: return "Timeout";
    case AdErrorCode::NotReady: return "NotReady";
    case AdErrorCode::NotInitialised: return "NotInitialised";
    case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
  }
  return "?";
}

AdEvents& AdKit::events(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
  }
  return banner;
}

void AdKit::initialise() {
  if (initialised_) return;
  if (sdkKey_.empty()) logWarn("ad kit: initialising without an SDK key");
  initialised_ = true;
  logInfo("ad kit: local stand-in initialised");
  // The format is only a filler here: deliver() sends this kind to onInitialised whatever the
  // format.
  queue(EventKind::Initialised, AdFormat::Banner, {});
}

void AdKit::queue(EventKind kind, AdFormat format, const std::string& unitId, AdErrorCode error) {
  queue_.push_back(Event{kind, format, unitId, error, {}});
}

void AdKit::queueRevenue(AdFormat format, const std::string& unitId, const std::string& placement) {
  // The error is a filler too, as revenue handlers receive only the unit id and the impression.
  Event e{EventKind::RevenuePaid, format, unitId, AdErrorCode::NoFill, {}};
  e.impression = AdImpression{unitId, adFormatName(format), kNetworkName, placement, revenueFor(format)};
  queue_.push_back(std::move(e));
}

void AdKit::startLoad(Unit& unit) {
  if (unit.state != LoadState::Idle) return;
  if (!initialised_) {
    logWarn("ad kit: load of %s before initialise()", unit.unitId.c_str());
    // The unit stays Idle, so the same load can be tried again after initialise().
    queue(EventKind::LoadFailed, unit.format, unit.unitId, AdErrorCode::NotInitialised);
    return;
  }
  unit.state = LoadState::Loading;
  // now_ still holds the time of the last update, which may be long past, so the start is stamped
  // by the next advance() instead.
  unit.startedAt = -1.0;
}

// Times a load from the first update that sees it. With a loadDelay of 1.0, a load requested
// between updates at 10.0 and 10.5 is stamped 10.5, still waits at 11.4 (0.9 elapsed) and finishes
// at 11.5. Options are read on each call, so setOptions() also affects loads already under way.
bool AdKit::advance(Unit& unit) {
  if (unit.state != LoadState::Loading) return false;
  if (unit.startedAt < 0) unit.startedAt = now_;
  if (options_.neverReady || now_ - unit.startedAt < options_.loadDelay) return false;
  if (options_.failLoads) {
    // Idle rather than a failed state, so a loadFailed handler can simply call load() again.
    unit.state = LoadState::Idle;
    queue(EventKind::LoadFailed, unit.format, unit.unitId, options_.failCode);
    return false;
  }
  unit.state = LoadState::Ready;
  queue(EventKind::Loaded, unit.format, unit.unitId);
  return true;
}

// Call this after initialise(): an earlier call leaves the banner created but Idle, and neither
// showBanner() nor load() starts its load.
void AdKit::createBanner(const std::string& adUnitId, AdColor background) {
  banner_ = Banner{};
  banner_.unit.unitId = adUnitId;
  banner_.background = background;
  banner_.created = true;
  startLoad(banner_.unit);
}

void AdKit::showBanner(const std::string& adUnitId) {
  if (!banner_.created || banner_.unit.unitId != adUnitId) {
    logWarn("ad kit: showBanner(%s) without a banner of that unit", adUnitId.c_str());
    return;
  }
  banner_.shown = true;
  // A banner still loading earns nothing yet; update() queues the revenue once it becomes ready
  // while shown.
  if (banner_.unit.state == LoadState::Ready && !banner_.paidForShow) {
    banner_.paidForShow = true;
    queueRevenue(AdFormat::Banner, adUnitId, {});
  }
}

void AdKit::hideBanner(const std::string& adUnitId) {
  if (!banner_.created || banner_.unit.unitId != adUnitId) return;
  banner_.shown = false;
  // Makes the next showing count anew: on a ready banner, show, show, hide, show queues two
  // payments of 0.0002, not three.
  banner_.paidForShow = false;
}

bool AdKit::bannerVisible() const {
  return banner_.created && banner_.shown && banner_.unit.state == LoadState::Ready;
}

void AdKit::clickBanner() {
  if (bannerVisible()) queue(EventKind::Clicked, AdFormat::Banner, banner_.unit.unitId);
}

// The pointer refers into units_, so it holds only until load() adds another unit.
AdKit::Unit* AdKit::findUnit(AdFormat format, const std::string& adUnitId) {
  auto it = std::find_if(units_.begin(), units_.end(), [&](const Unit& u) {
    return u.format == format && u.unitId == adUnitId;
  });
  return it == units_.end() ? nullptr : &*it;
}

const AdKit::Unit* AdKit::findUnit(AdFormat format, const std::string& adUnitId) const {
  return const_cast<AdKit*>(this)->findUnit(format, adUnitId);
}

void AdKit::load(AdFormat format, const std::string& adUnitId) {
  if (format == AdFormat::Banner) {
    logWarn("ad kit: banners load through createBanner()");
    return;
  }
  Unit* unit = findUnit(format, adUnitId);
  if (!unit) unit = &units_.emplace_back(Unit{format, adUnitId});
  startLoad(*unit);
}

bool AdKit::isReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = findUnit(format, adUnitId);
  return unit && unit->state == LoadState::Ready;
}

void AdKit::show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  Unit* unit = findUnit(format, adUnitId);
  // Readiness is tested first, so an unready unit reports NotReady even while another ad is on
  // screen.
  if (!unit || unit->state != LoadState::Ready) {
    queue(EventKind::DisplayFailed, format, adUnitId, AdErrorCode::NotReady);
    return;
  }
  // An empty unit id marks that nothing is showing. The refused unit keeps its Ready state and can
  // be shown later.
  if (!showing_.unitId.empty()) {
    queue(EventKind::DisplayFailed, format, adUnitId, AdErrorCode::AlreadyShowing);
    return;
  }
  unit->state = LoadState::Idle;  // an ad is shown once; load again for the next
  showing_ = Showing{adUnitId, format};
  queue(EventKind::Pause, format, adUnitId);
  queueRevenue(format, adUnitId, placement);
}

void AdKit::closeShowing() {
  if (showing_.unitId.empty()) return;
  // The slot is emptied before the events go out, so handlers reached by the next update() can
  // already show another ad.
  Showing closed = std::move(showing_);
  showing_ = Showing{};
  queue(EventKind::Resume, closed.format, closed.unitId);
  // The reward comes before "hidden", so a hidden handler that reloads the
  // unit sees the reward already granted.
  if (closed.format == AdFormat::Rewarded)
    queue(EventKind::RewardReceived, closed.format, closed.unitId);
  queue(EventKind::Hidden, closed.format, closed.unitId);
}

void AdKit::update(double realNow) {
  now_ = realNow;
  // advance() must stay first in the condition, since it does the loading work even for a hidden
  // banner. It queues Loaded before the revenue is queued, so handlers hear of them in that order.
  if (advance(banner_.unit) && banner_.shown && !banner_.paidForShow) {
    banner_.paidForShow = true;
    queueRevenue(AdFormat::Banner, banner_.unit.unitId, {});
  }
  // Only queues events and runs no handler, so units_ cannot grow during this loop.
  for (Unit& unit : units_) advance(unit);

  // Events queued by handlers wait for the next update.
  delivering_.swap(queue_);
  while (!delivering_.empty()) {
    Event e = std::move(delivering_.front());
    delivering_.pop_front();
    deliver(e);
  }
}

void AdKit::deliver(const Event& e) {
  // Used only by the per-format kinds; Initialised, Pause and Resume go to the lists shared by the
  // whole kit.
  AdEvents& list = events(e.format);
  switch (e.kind) {
    case EventKind::Initialised: callAll(onInitialised); break;
    case EventKind::Pause: callAll(onPause); break;
    case EventKind::Resume: callAll(onResume); break;
    case EventKind::Loaded: callAll(list.loaded, e.unitId); break;
    case EventKind::LoadFailed: callAll(list.loadFailed, e.unitId, e.error); break;
    case EventKind::DisplayFailed: callAll(list.displayFailed, e.unitId, e.error); break;
    case EventKind::Clicked: callAll(list.clicked, e.unitId); break;
    case EventKind::Hidden: callAll(list.hidden, e.unitId); break;
    case EventKind::RewardReceived: callAll(list.rewardReceived, e.unitId); break;
    case EventKind::RevenuePaid: callAll(list.revenuePaid, e.unitId, e.impression); break;
  }
}

}  // namespace engine
