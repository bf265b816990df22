#pragma once
// A timeline of tweens, pauses and callbacks, itself a tween.
//
//   tweenSequence()
//       .append(tweenLocalMoveX(*cover, 0, 0.25f).setEase(Ease::InSine))
//       .appendCallback([this] { act(); })
//       .appendInterval(0.4f)
//       .append(tweenLocalMoveX(*cover, width, 0.29f).setEase(Ease::InSine));
//
// Steps must be added right after creating the sequence (before its first update).
// Each step tween starts, and captures its start value, when the timeline reaches it,
// so consecutive steps on the same property chain. A step's length is its delay plus
// its duration times its loops; endless and speed-based steps are refused as such (one
// loop; the speed is taken as the duration). A sequence loops by restarting only; it
// has no ease of its own. Killing it kills its steps.
#include <functional>

#include "engine/tween/TweenRef.h"

namespace engine {

class Sequence : public TweenRef {
 public:
  Sequence() = default;
  explicit Sequence(const TweenRef& r) : TweenRef(r) {}

  // After the previous appended step (or pause).
  Sequence append(const TweenRef& tween) const;
  // At an absolute time of the timeline; does not move the append point.
  Sequence insert(float at, const TweenRef& tween) const;
  Sequence appendInterval(float seconds) const;
  Sequence appendCallback(std::function<void()> fn) const;
  Sequence insertCallback(float at, std::function<void()> fn) const;
};

}  // namespace engine
