#pragma once
// A handle to one tween. Copies are cheap; a handle whose tween has ended (completed
// or killed) is inert: setters do nothing and queries answer for the ended tween.
//
//   TweenRef t = tweenLocalMove(*node, {0, 3}, 0.5f).setEase(Ease::OutSine).onComplete([] { ... });
//   if (t.isActive()) t.kill();
//
// Set options right after creating the tween: delay, speed-based and relative are
// read when the tween starts (at its first update, or when its delay ends).
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

// Restart: every leg runs start → end. Yoyo: legs alternate start → end and back (the
// back leg is the forward one played in reverse, ease included). Incremental: every
// leg continues from where the last ended, adding the same change again.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class TweenRef {
 public:
  TweenRef() = default;

  // Waiting for its delay or running.
  bool isActive() const;
  // Reached its end, or was killed with complete = true.
  bool isComplete() const;
  // Started (its delay is over) and not ended.
  bool isPlaying() const;

  TweenRef setEase(Ease ease) const;
  // Seconds before the tween starts; applied once, not per loop.
  TweenRef setDelay(float seconds) const;
  // `count` legs in all (a back-and-forth counts each direction once); -1 loops forever.
  TweenRef setLoops(int count, LoopType type = LoopType::Restart) const;
  // The duration given at creation is a speed instead (units per second, degrees per
  // second for rotations); duration = distance / speed when the tween starts.
  TweenRef setSpeedBased(bool on = true) const;
  // The end value given at creation is a change added to the start value.
  TweenRef setRelative(bool on = true) const;
  // Runs on real time: goes on while the time scale is 0.
  TweenRef setUpdateRealtime(bool on = true) const;
  TweenRef onUpdate(std::function<void()> fn) const;
  TweenRef onComplete(std::function<void()> fn) const;
  // Paths: called with 0 when the tween starts, then with each waypoint index reached.
  TweenRef onWaypoint(std::function<void(int)> fn) const;

  // Stops the tween. With complete = true it jumps to its end value first and its
  // completion callback runs.
  void kill(bool complete = false) const;

  // Seconds of one leg (after a speed-based tween has started); 0 when ended.
  float duration() const;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const TweenRef&) const = default;

 protected:
  friend class Tweener;
  TweenRef(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: none
};

}  // namespace engine
