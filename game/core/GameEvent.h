#pragma once
// An ordered list of callbacks without arguments, keyed by their owner so that an
// owner can subscribe again without being called twice, and unsubscribe when it goes.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Dovrel::Kestrune {

class GameEvent {
 public:
  // Adds `fn` at the end; an earlier callback of the same owner is removed first.
  void add(const void* owner, std::function<void()> fn) {
    remove(owner);
    listeners_.push_back({owner, std::move(fn)});
  }
  void remove(const void* owner) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [owner](const Listener& l) { return l.owner == owner; }),
                     listeners_.end());
  }
  // Calls every callback in subscription order. Callbacks may subscribe or unsubscribe
  // (themselves or others) while this runs; the list as it was at the start is called.
  void invoke() {
    std::vector<Listener> now = listeners_;
    for (auto& l : now)
      if (l.fn) l.fn();
  }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }

 private:
  struct Listener {
    const void* owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
};

}  // namespace Dovrel::Kestrune
