/*
 * Formats printf-style messages and hands each to the installed sink or, without one, to stderr.
 * The public functions differ only in their level and meet in emit.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialiser.
std::function<void(LogLevel, const std::string&)>& sink() {
  static std::function<void(LogLevel, const std::string&)> s;
  return s;
}

void emit(LogLevel level, const char* fmt, va_list args) {
  // Longer messages are cut to 2047 characters plus the terminator.
  char buf[2048];
  std::vsnprintf(buf, sizeof buf, fmt, args);
  if (sink()) {
    sink()(level, buf);
    return;
  }
  static const bool showDebug = std::getenv("KESTRUNE_DEBUG_LOG") != nullptr;
  if (level == LogLevel::Debug && !showDebug) return;
  // Indexed by the enum's value, so the order must follow LogLevel.
  static const char* prefix[] = {"[info] ", "[warn] ", "[error] ", "[debug] "};
  std::fprintf(stderr, "%s%s\n", prefix[static_cast<int>(level)], buf);
}

}  // namespace

#define KESTRUNE_LOG_FN(name, level) \
  void name(const char* fmt, ...) {  \
    va_list args;                    \
    va_start(args, fmt);             \
    emit(level, fmt, args);          \
    va_end(args);                    \
  }
KESTRUNE_LOG_FN(logInfo, LogLevel::Info)
KESTRUNE_LOG_FN(logWarn, LogLevel::Warn)
KESTRUNE_LOG_FN(logError, LogLevel::Error)
KESTRUNE_LOG_FN(logDebug, LogLevel::Debug)
#undef KESTRUNE_LOG_FN

void setLogSink(std::function<void(LogLevel, const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
