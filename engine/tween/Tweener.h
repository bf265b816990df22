#pragma once
// Runs every tween. One Tweener is current (the last constructed, like the scene and
// the routine scheduler); the frame loop calls update() in the tween phase, after the
// routines and before the late updates.
//
// Update order is creation order, so a later tween on the same property writes last
// and wins. Tweens created during an update (from a callback) first advance in the
// next update. A tween whose target has been destroyed is dropped silently, without
// callbacks; tweens on inactive targets keep running.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class Object;
class Node;

class Tweener {
 public:
  Tweener();
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  static Tweener& current();

  // Game-time tweens advance by scaledDt (0 freezes them), real-time ones by unscaledDt.
  void update(float scaledDt, float unscaledDt);

  // Kills every tween whose target is `target` (not those of its children or
  // components); returns how many. Without `complete` no callback runs.
  int killTweensOf(const Object* target, bool complete = false);
  void killAll(bool complete = false);
  // Tweens waiting or running; a sequence's steps count until the sequence ends.
  size_t activeCount() const;

  // Ease of new tweens; OutQuad unless changed.
  Ease defaultEase() const { return defaultEase_; }
  void setDefaultEase(Ease e) { defaultEase_ = e; }

  // --- for the factory functions, TweenRef and Sequence ---
  TweenRef create(Tween::Mode mode, TweenProp prop, uint8_t dims, Object* target, Node* node,
                  const TweenValue& end, float duration);
  // The live record (waiting, running or a finished sequence child), else null.
  Tween* get(const TweenRef& r);
  const Tween* get(const TweenRef& r) const;
  bool isComplete(const TweenRef& r) const;
  void kill(const TweenRef& r, bool complete);
  void sequenceAdd(const TweenRef& seq, const TweenRef& child, float at, bool append);
  void sequenceInterval(const TweenRef& seq, float seconds);
  void sequenceCallback(const TweenRef& seq, std::function<void()> fn, float at, bool append);

 private:
  Tween* alive(uint32_t slot, uint32_t gen);
  uint32_t allocateSlot();
  void pushFree(uint32_t slot);
  void release(uint32_t slot, bool completed);
  void end(uint32_t slot, bool completed);  // release, or mark a sequence child done
  void advance(uint32_t slot, float dt);
  bool begin(uint32_t slot);
  void finish(uint32_t slot, bool fromUpdate);
  bool apply(uint32_t slot, float f);
  bool fireWaypoints(uint32_t slot, float distance, bool backward);
  void shiftLegs(Tween& t, int64_t legs);
  void advanceSequence(uint32_t slot, float dt);
  bool runItems(uint32_t slot, float to);
  void restartSequence(Tween& seq);
  TweenValue read(Tween& t);
  void write(Tween& t, const TweenValue& v);
  template <class F, class... A>
  void invoke(F& fn, A... args);

  std::vector<Tween> slots_;
  std::vector<TweenRef> order_;           // live tweens in creation order (stale entries skipped)
  std::vector<uint32_t> freeRing_;        // free slots, oldest first, so handles stay unique long
  size_t freeHead_ = 0, freeCount_ = 0;
  size_t live_ = 0;
  int callbackDepth_ = 0;
  std::vector<std::unique_ptr<TweenExtra>> graveyard_;  // released while a callback ran
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
