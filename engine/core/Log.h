#pragma once
// Engine log: one line per message to stderr, with a level prefix. Debug lines reach
// stderr only when the environment variable KESTRUNE_DEBUG_LOG is set (a sink gets them
// always).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warn = 1, Error = 2, Debug = 3 };

void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces the output (tests capture lines); an empty function restores stderr.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace engine
