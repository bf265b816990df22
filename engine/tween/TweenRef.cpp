/*
 * Forwards handle calls to the current Tweener, looking the record up again by slot and generation
 * each time, so a handle whose record is gone changes nothing. Settings that the running tween
 * keeps re-reading, such as the ease or the callbacks, can change at any moment. Those consumed by
 * its start pass through unstarted() and are refused with a warning afterwards. Setters return the
 * handle, so calls chain.
 */
#include "engine/tween/TweenRef.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {

// The live record, for setters: only before the tween has ended.
Tween* record(const TweenRef& r) { return Tweener::current().get(r); }

// Options read at the start: refused once the tween has started.
Tween* unstarted(const TweenRef& r, const char* what) {
  Tween* t = record(r);
  // Only a started tween warns; a missing record passes through as null, and the setter quietly
  // does nothing.
  if (t && t->state != Tween::State::Waiting) {
    logWarn("tween: %s ignored, the tween has already started", what);
    return nullptr;
  }
  return t;
}

}  // namespace

bool TweenRef::isActive() const {
  const Tween* t = record(*this);
  return t && (t->state == Tween::State::Waiting || t->state == Tween::State::Playing);
}

bool TweenRef::isComplete() const { return Tweener::current().isComplete(*this); }

bool TweenRef::isPlaying() const {
  const Tween* t = record(*this);
  return t && t->state == Tween::State::Playing;
}

TweenRef TweenRef::setEase(Ease ease) const {
  // Read afresh at every step, so a change in mid-run shows at the next update.
  if (Tween* t = record(*this)) t->ease = ease;
  return *this;
}

TweenRef TweenRef::setDelay(float seconds) const {
  if (Tween* t = unstarted(*this, "delay")) {
    // sequenceAdd() has already fixed the step's length from its delay, duration and loops; a
    // later change would no longer match the sequence's timing.
    if (t->parent >= 0) {
      logWarn("tween: delay ignored, set it before adding the tween to a sequence");
      return *this;
    }
    // delayLeft is counted down; delay keeps the full value so that a looping sequence can refill
    // it.
    t->delay = t->delayLeft = seconds > 0 ? seconds : 0;
  }
  return *this;
}

TweenRef TweenRef::setLoops(int count, LoopType type) const {
  if (Tween* t = record(*this)) {
    if (t->parent >= 0) {
      logWarn("tween: loops ignored, set them before adding the tween to a sequence");
      return *this;
    }
    if (t->mode == Tween::Mode::Sequence && type != LoopType::Restart)
      logWarn("tween: a sequence loops by restarting only");
    // Any negative count becomes -1 (endless) and 0 becomes one leg.
    t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    t->loopType = t->mode == Tween::Mode::Sequence ? LoopType::Restart : type;
  }
  return *this;
}

TweenRef TweenRef::setSpeedBased(bool on) const {
  if (Tween* t = unstarted(*this, "speed-based")) t->set(Tween::kSpeedBased, on);
  return *this;
}

TweenRef TweenRef::setRelative(bool on) const {
  if (Tween* t = unstarted(*this, "relative")) t->set(Tween::kRelative, on);
  return *this;
}

TweenRef TweenRef::setUpdateRealtime(bool on) const {
  if (Tween* t = record(*this)) t->set(Tween::kRealtime, on);
  return *this;
}

TweenRef TweenRef::onUpdate(std::function<void()> fn) const {
  if (Tween* t = record(*this)) t->x().onUpdate = std::move(fn);
  return *this;
}

TweenRef TweenRef::onComplete(std::function<void()> fn) const {
  if (Tween* t = record(*this)) t->x().onComplete = std::move(fn);
  return *this;
}

TweenRef TweenRef::onWaypoint(std::function<void(int)> fn) const {
  if (Tween* t = record(*this)) t->x().onWaypoint = std::move(fn);
  return *this;
}

void TweenRef::kill(bool complete) const { Tweener::current().kill(*this, complete); }

float TweenRef::duration() const {
  const Tween* t = record(*this);
  return t ? t->duration : 0;
}

}  // namespace engine
