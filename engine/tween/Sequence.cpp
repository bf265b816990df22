/*
 * Forwards each timeline step to the current Tweener; every call returns a copy of the same
 * reference, so chained calls all extend one sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/Tweener.h"

namespace engine {

Sequence Sequence::append(const TweenRef& tween) const {
  Tweener::current().sequenceAdd(*this, tween, 0, true);
  return *this;
}

// Passing false makes `at` a position on the timeline; append() passes true, and its 0 is not a
// start time.
Sequence Sequence::insert(float at, const TweenRef& tween) const {
  Tweener::current().sequenceAdd(*this, tween, at, false);
  return *this;
}

Sequence Sequence::appendInterval(float seconds) const {
  Tweener::current().sequenceInterval(*this, seconds);
  return *this;
}

Sequence Sequence::appendCallback(std::function<void()> fn) const {
  Tweener::current().sequenceCallback(*this, std::move(fn), 0, true);
  return *this;
}

Sequence Sequence::insertCallback(float at, std::function<void()> fn) const {
  Tweener::current().sequenceCallback(*this, std::move(fn), at, false);
  return *this;
}

}  // namespace engine
