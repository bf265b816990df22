#include "engine/time/Time.h"

namespace engine {

Time& Time::current() {
  static Time t;
  return t;
}

void Time::beginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  if (realDelta > kMaxFrame) realDelta = kMaxFrame;
  unscaledDelta_ = static_cast<float>(realDelta);
  delta_ = static_cast<float>(realDelta * timeScale_);
  gameTime_ += realDelta * timeScale_;
  realTime_ += realDelta;
  ++frame_;
}

}  // namespace engine
