#pragma once
// The clocks of the frame loop. Game time advances by the scaled frame time and is
// not reset by scene loads; real time is unscaled.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrame = 1.0f / 3.0f;

  float now() const { return static_cast<float>(gameTime_); }
  double nowPrecise() const { return gameTime_; }
  // Scaled duration of this frame; inside a physics step it is the physics step.
  float deltaTime() const { return inPhysicsStep_ ? kFixedStep * (timeScale_ > 0 || stepping_ ? 1.f : 0.f) : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float fixedDeltaTime() const { return kFixedStep; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // While the time scale is 0: the next frame advances game time by exactly one fixed
  // step (one physics step, and routines and tweens by as much). Ignored otherwise.
  void stepOnce() { stepRequested_ = true; }
  float realTime() const { return static_cast<float>(realTime_); }
  double realTimePrecise() const { return realTime_; }
  uint64_t frameCount() const { return frame_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The clocks as they are (the frame counter aside), to be put back by restore(): a
  // rewind plays frames again from such a moment.
  struct Clocks {
    double gameTime = 0, realTime = 0;
    float delta = 0, unscaledDelta = 0, timeScale = 1;
    bool stepRequested = false, stepping = false;
  };
  Clocks clocks() const {
    return {gameTime_, realTime_, delta_, unscaledDelta_, timeScale_, stepRequested_, stepping_};
  }
  void restore(const Clocks& c);
  // Everything back to the start of a run (a new engine); the frame rate target stays.
  void reset();

  // Frame loop side.
  void beginFrame(double realDelta);
  void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

  static Time& current();

 private:
  double gameTime_ = 0, realTime_ = 0;
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
  bool stepRequested_ = false, stepping_ = false;
};

inline Time& time() { return Time::current(); }

}  // namespace engine
