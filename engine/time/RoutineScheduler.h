#pragma once
// Runs timed routines: resumes each one whose wait is over, once per frame.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle h);
  void stopAll(Component& owner);
  bool running(RoutineHandle h) const;
  // Resume every routine whose wait is over (phase 6 of the frame).
  void update();
  size_t count() const { return live_; }
  // Destroys every routine (engine shutdown).
  void clear();

  static RoutineScheduler& current();

 private:
  friend struct WaitAwaiter;
  struct Slot {
    Routine::Handle handle{};
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    uint32_t generation = 1;
    bool used = false, running = false, cancelled = false;
    WaitAwaiter::Kind kind = WaitAwaiter::Frames;
    double wakeAt = 0;  // game or real time
    uint64_t frameBegan = 0;
    int framesLeft = 0;
    std::function<bool()> predicate;
    RoutineHandle other;
  };
  void resume(uint32_t slot);
  void release(uint32_t slot);
  bool ready(const Slot& s) const;
  void suspendCurrent(const WaitAwaiter& w);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<RoutineHandle> order_;  // live routines in start order
  std::vector<RoutineHandle> scratch_;
  int64_t currentSlot_ = -1;
  size_t live_ = 0;
};

}  // namespace engine
