/*
 * Keeps the frame durations and events that follow a checkpoint, then hands them back in order so
 * the frame loop can play them again up to a chosen use. Frame numbers count from the checkpoint,
 * and an entry numbered n is due before frame n is played. The loop calls begin() once an undo is
 * pending, nextFrame() while framesLeft() holds, and finish() last. Recording stops while
 * restoring_ is set, so replayed input is not kept twice.
 */
#include "engine/replay/Rewind.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// A press that may begin a use: a touch, the left mouse button, a touch-screen finger.
bool isPress(const TapeEvent& e) {
  if (e.kind == TapeEvent::Kind::TouchBegin) return true;
  if (e.kind != TapeEvent::Kind::Sdl) return false;
  // SDL also sends mouse events made from touches, marked SDL_TOUCH_MOUSEID; counting them would
  // make one finger press look like two.
  if (e.type == SDL_MOUSEBUTTONDOWN) return e.b == SDL_BUTTON_LEFT && e.a != static_cast<std::int64_t>(SDL_TOUCH_MOUSEID);
  return e.type == SDL_FINGERDOWN && e.flag == 0;
}

}  // namespace

void Rewind::checkpoint(Checkpoint cp) {
  if (restoring_) return;
  clear();
  cp_ = std::move(cp);
  has_ = true;
  checkpointFrame_ = time().frameCount();
}

void Rewind::clear() {
  has_ = pending_ = false;
  cp_ = Checkpoint();
  frames_.clear();
  entries_.clear();
  uses_.clear();
  lastPress_ = SIZE_MAX;
}

void Rewind::recordFrame(double realDt) {
  if (keeping()) frames_.push_back(realDt);
}

void Rewind::recordEvent(const TapeEvent& e) {
  if (!keeping()) return;
  entries_.push_back({e, {}});
  entries_.back().event.frame = time().frameCount() - checkpointFrame_;
  if (isPress(e)) lastPress_ = entries_.size() - 1;
}

void Rewind::recordCall(std::function<void()> call) {
  if (!keeping()) return;
  Entry entry;
  entry.event.frame = time().frameCount() - checkpointFrame_;
  entry.call = std::move(call);
  entries_.push_back(std::move(entry));
}

void Rewind::markUse(const std::string& name) {
  if (!keeping()) return;
  Use use{name, time().frameCount() - checkpointFrame_, entries_.size()};
  // With a press kept, the cut moves back to it: if entry 3 is the press and entries 4 and 5 are
  // its drag, event becomes 3 instead of 6.
  if (lastPress_ < entries_.size()) use.frame = entries_[lastPress_].event.frame, use.event = lastPress_;
  // One press begins one use (a drag that also ends in a release is marked once).
  if (!uses_.empty() && uses_.back().event == use.event && use.event < entries_.size()) return;
  uses_.push_back(std::move(use));
  if (uses_.size() > kMaxUses) uses_.erase(uses_.begin());
}

bool Rewind::requestUndo() {
  if (busy()) return false;
  if (uses_.empty()) {
    logInfo("rewind: nothing to undo");
    return false;
  }
  pending_ = true;
  return true;
}

float Rewind::progress() const {
  if (!restoring_) return pending_ ? 0.f : 1.f;
  return target_.frame ? static_cast<float>(played_) / static_cast<float>(target_.frame) : 1.f;
}

void Rewind::begin() {
  pending_ = false;
  restoring_ = true;
  // Chosen here and not at the request, so a use marked while the undo was pending is the one
  // undone. requestUndo() has checked that uses_ is not empty.
  target_ = uses_.back();
  uses_.pop_back();
  played_ = 0;
  next_ = 0;
  began_ = std::chrono::steady_clock::now();
}

double Rewind::nextFrame(const std::function<void(const Entry&)>& deliver) {
  // An entry numbered 5 arrived after five frames, so it goes out once played_ reaches 5. The
  // bound on target_.event holds back the press itself. Call this only while framesLeft() is true.
  for (; next_ < target_.event && entries_[next_].event.frame <= played_; ++next_) deliver(entries_[next_]);
  return frames_[played_++];
}

void Rewind::finish(const std::function<void(const Entry&)>& deliver) {
  for (; next_ < target_.event; ++next_) deliver(entries_[next_]);
  frames_.resize(target_.frame);
  entries_.resize(target_.event);
  lastPress_ = SIZE_MAX;
  for (std::size_t i = entries_.size(); i-- > 0;)
    if (isPress(entries_[i].event)) {
      lastPress_ = i;
      break;
    }
  // Moves the base so that new entries number on from the cut: at engine frame 500 with 120 frames
  // replayed it becomes 380, and the next entry gets 120.
  checkpointFrame_ = time().frameCount() - target_.frame;
  restoring_ = false;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
  logInfo("rewind: \"%s\" undone (%llu frames played again in %.0f ms; %zu KB kept)", target_.name.c_str(),
          static_cast<unsigned long long>(target_.frame), ms, memoryBytes() / 1024);
}

std::size_t Rewind::memoryBytes() const {
  // Counts capacity, so the figure does not drop when finish() shortens the vectors.
  std::size_t n = frames_.capacity() * sizeof(double) + entries_.capacity() * sizeof(Entry) + sizeof(*this);
  for (const Use& u : uses_) n += sizeof(Use) + u.name.capacity();
  return n;
}

void Rewind::draw(Painter& p) const {
  if (!busy()) return;
  const Vec2 s = p.screenSize();
  p.rect({0, 0, s.x, s.y}, {0, 0, 0, 0.55f});
  const float w = std::min(520.f, s.x * 0.6f), h = std::max(14.f, s.y * 0.018f);
  const RectPx bar{(s.x - w) / 2, s.y / 2 - h / 2, w, h};
  p.text("Rewinding\xE2\x80\xA6", {bar.x, bar.y - h * 5, w, h * 4}, h * 2.6f, Color::white(), TextAlign::Center, true);
  p.roundedRect(bar, h / 2, {1, 1, 1, 0.25f});
  const float done = std::clamp(progress(), 0.f, 1.f);
  if (done > 0) p.roundedRect({bar.x, bar.y, std::max(h, w * done), h}, h / 2, {0.98f, 0.78f, 0.25f, 1});
}

}  // namespace engine
