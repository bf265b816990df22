#pragma once
// A list of run-time handlers (button clicks, value changes). Handlers are not
// authored fields, so copies of a live node start with none.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void removeAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }
  // Calls every handler in the order added. Runs over a copy, so handlers may add,
  // remove or replace handlers (the change applies from the next invoke).
  void invoke(Args... args) const {
    if (handlers_.empty()) return;
    std::vector<Handler> snapshot = handlers_;
    for (auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
