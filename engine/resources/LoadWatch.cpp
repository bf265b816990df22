/*
 * Holds one process-wide switch, off at the start, and logs a warning for each load reported while
 * it is on.
 */
#include "engine/resources/LoadWatch.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
bool& watching() {
  static bool on = false;
  return on;
}
}  // namespace

void setLateLoadWatch(bool on) { watching() = on; }
bool lateLoadWatch() { return watching(); }

void noteFirstLoad(const char* kind, const std::string& path) {
  if (watching()) logWarn("late load: %s '%s' was not preloaded", kind, path.c_str());
}

}  // namespace engine
