/*
 * Derives each frame's game-time step from the measured real time and advances both clocks and the
 * frame counter by it.
 */
#include "engine/time/Time.h"

namespace engine {

Time& Time::current() {
  static Time t;
  return t;
}

void Time::restore(const Clocks& c) {
  gameTime_ = c.gameTime, realTime_ = c.realTime;
  delta_ = c.delta, unscaledDelta_ = c.unscaledDelta, timeScale_ = c.timeScale;
  stepRequested_ = c.stepRequested, stepping_ = c.stepping;
}

void Time::reset() {
  const int fps = targetFrameRate_;
  *this = Time();
  targetFrameRate_ = fps;
}

void Time::beginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  // At time scale 1, a stall of two seconds moves the clocks by only a third of a second.
  if (realDelta > kMaxFrame) realDelta = kMaxFrame;
  unscaledDelta_ = static_cast<float>(realDelta);
  stepping_ = stepRequested_ && timeScale_ <= 0;
  // Cleared even if unused, so a request seen at a running time scale cannot step a later pause.
  stepRequested_ = false;
  const double scaled = stepping_ ? kFixedStep : realDelta * timeScale_;
  delta_ = static_cast<float>(scaled);
  gameTime_ += scaled;
  realTime_ += realDelta;
  ++frame_;
}

}  // namespace engine
