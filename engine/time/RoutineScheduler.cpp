/*
 * Keeps each started coroutine in a slot and runs it piece by piece. start() takes over the
 * coroutine frame and runs it at once up to its first wait; the co_await comes back through
 * suspendCurrent(), which stores the wait in the slot named by currentSlot_. update() then resumes
 * the routines that ready() lets through, and release() frees a slot once its routine ends or is
 * stopped. Handles pair a slot with its generation, so a handle to an ended routine no longer
 * matches when the slot is reused.
 */
#include "engine/time/RoutineScheduler.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

// Rethrows the active exception to sort it by type. Since it is swallowed here, the coroutine goes
// on to its final suspend point, where resume() sees it done and releases the slot.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError("routine threw: %s", e.what());
  } catch (...) {
    logError("routine threw an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace {
RoutineScheduler* gCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler() { gCurrent = this; }
RoutineScheduler::~RoutineScheduler() {
  clear();
  // Destroying an older scheduler must not unhook a newer one that has taken its place.
  if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler& RoutineScheduler::current() {
  if (!gCurrent) {
    // Constructing the fallback also registers it as the current scheduler, until another one is
    // constructed.
    static RoutineScheduler fallback;
    return fallback;
  }
  return *gCurrent;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept { RoutineScheduler::current().suspendCurrent(*this); }

void RoutineScheduler::suspendCurrent(const WaitAwaiter& w) {
  if (currentSlot_ < 0) return;
  Slot& s = slots_[currentSlot_];
  s.kind = w.kind;
  // ready() compares against this frame, which is what keeps even a zero wait from ending in the
  // frame it began.
  s.frameBegan = time().frameCount();
  s.framesLeft = w.frames;
  s.predicate = w.predicate;
  s.other = w.other;
  switch (w.kind) {
    case WaitAwaiter::GameTime: s.wakeAt = time().nowPrecise() + w.seconds; break;
    case WaitAwaiter::RealTime: s.wakeAt = time().realTimePrecise() + w.seconds; break;
    default: s.wakeAt = 0; break;
  }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!owner.isActiveAndEnabled()) {
    logWarn("routine not started: its owner is inactive");
    // release() gave up ownership above, so the frame must be destroyed by hand; none of the
    // routine's body has run yet.
    h.destroy();
    return {};
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = Ref<Component>(&owner);
  s.ownerRaw = &owner;
  ++owner.routineCount_;
  s.used = true;
  s.cancelled = false;
  ++live_;
  // Taken before resume(): a routine that ends without waiting is released there, and this handle
  // then rightly reads as not running.
  RoutineHandle result{slot, s.generation};
  order_.push_back(result);
  resume(slot);
  return result;
}

void RoutineScheduler::resume(uint32_t slot) {
  // Routines can nest, as one may start another while it runs. Restoring the previous slot lets
  // the outer routine's next wait land in its own slot.
  int64_t prev = currentSlot_;
  currentSlot_ = slot;
  slots_[slot].running = true;
  slots_[slot].handle.resume();
  Slot& s = slots_[slot];  // slots_ may have grown
  s.running = false;
  currentSlot_ = prev;
  if (s.cancelled || s.handle.done()) release(slot);
}

void RoutineScheduler::release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.used) return;
  Routine::Handle h = s.handle;
  s.handle = {};
  s.used = false;
  s.predicate = nullptr;
  if (Component* o = s.owner.get()) --o->routineCount_;
  s.owner.reset();
  s.ownerRaw = nullptr;
  ++s.generation;
  // Generation 0 means "no routine" in a handle, so the counter skips it when it wraps.
  if (s.generation == 0) s.generation = 1;
  --live_;
  free_.push_back(slot);
  // Destroyed last, because destructors of the coroutine's locals may call back into the
  // scheduler, which must find the slot already free.
  if (h) h.destroy();
}

void RoutineScheduler::stop(RoutineHandle h) {
  if (!running(h)) return;
  Slot& s = slots_[h.slot];
  // A routine that stops itself is still executing and its frame cannot be destroyed yet; the flag
  // makes resume() release it at its next suspension.
  s.cancelled = true;
  if (!s.running) release(h.slot);
}

void RoutineScheduler::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.used && !s.cancelled && s.ownerRaw == &owner) {
      s.cancelled = true;
      if (!s.running) release(i);
    }
  }
}

bool RoutineScheduler::running(RoutineHandle h) const {
  return h.valid() && h.slot < slots_.size() && slots_[h.slot].used && slots_[h.slot].generation == h.generation &&
         !slots_[h.slot].cancelled;
}

bool RoutineScheduler::ready(const Slot& s) const {
  uint64_t frame = time().frameCount();
  if (frame <= s.frameBegan) return false;
  switch (s.kind) {
    case WaitAwaiter::GameTime: return time().nowPrecise() >= s.wakeAt;
    case WaitAwaiter::RealTime: return time().realTimePrecise() >= s.wakeAt;
    // A wait of 3 frames begun in frame 100 ends in frame 103.
    case WaitAwaiter::Frames: return frame - s.frameBegan >= static_cast<uint64_t>(s.framesLeft);
    case WaitAwaiter::Until: return !s.predicate || s.predicate();
    case WaitAwaiter::RoutineEnd: return !running(s.other);
  }
  return true;
}

void RoutineScheduler::update() {
  // Resume in start order; routines started during this pass wait for the next frame.
  scratch_.swap(order_);
  order_.clear();
  for (RoutineHandle h : scratch_) {
    Slot& s = slots_[h.slot];
    if (!s.used || s.generation != h.generation) continue;
    if (!s.owner) {  // owner destroyed
      release(h.slot);
      continue;
    }
    if (!s.cancelled && ready(s)) resume(h.slot);
    const Slot& after = slots_[h.slot];
    // The slot may have been released and taken by a new routine during resume(); that one has
    // queued itself, so only the same generation is kept.
    if (after.used && after.generation == h.generation) order_.push_back(h);
  }
  scratch_.clear();
}

void RoutineScheduler::clear() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && !slots_[i].running) release(i);
  order_.clear();
}

}  // namespace engine
