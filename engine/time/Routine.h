#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() { while (true) { show(); co_await wait(0.5f); hide(); co_await nextFrame(); } }
//   handle_ = startRoutine(Blink());
//
// Write routines as member coroutines, not capturing lambdas: a lambda's captures die
// with the lambda object before the coroutine finishes.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() { Handle h = h_; h_ = {}; return h; }

 private:
  Handle h_{};
};

// Refers to one started routine; stays valid (and inert) after the routine ends.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: none
  bool valid() const { return generation != 0; }
  void clear() { generation = 0; }
};

// Awaitables. Waits on game time resume in the first frame at which at least `seconds`
// of game time have passed, and never in the frame they began (so a zero wait lasts
// one frame); +infinity never resumes. Game-time waits freeze at time scale 0.
struct WaitAwaiter {
  enum Kind : uint8_t { GameTime, RealTime, Frames, Until, RoutineEnd } kind;
  double seconds = 0;
  int frames = 0;
  std::function<bool()> predicate;
  RoutineHandle other;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {WaitAwaiter::GameTime, seconds, 0, {}, {}}; }
inline WaitAwaiter waitRealtime(double seconds) { return {WaitAwaiter::RealTime, seconds, 0, {}, {}}; }
inline WaitAwaiter nextFrame() { return {WaitAwaiter::Frames, 0, 1, {}, {}}; }
inline WaitAwaiter frames(int n) { return {WaitAwaiter::Frames, 0, n < 1 ? 1 : n, {}, {}}; }
// Checked every frame (first in the frame after the wait began).
inline WaitAwaiter until(std::function<bool()> p) { return {WaitAwaiter::Until, 0, 0, std::move(p), {}}; }
inline WaitAwaiter finished(RoutineHandle h) { return {WaitAwaiter::RoutineEnd, 0, 0, {}, h}; }

}  // namespace engine
