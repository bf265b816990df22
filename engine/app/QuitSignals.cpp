/*
 * Turns SIGTERM and SIGINT into a flag polled between frames, as little else is allowed inside a
 * signal handler.
 */
#include "engine/app/QuitSignals.h"

#include <csignal>

namespace engine {
namespace {
volatile std::sig_atomic_t gQuit = 0;

extern "C" void onQuitSignal(int) { gQuit = 1; }
}  // namespace

void installQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = onQuitSignal;
  sigemptyset(&sa.sa_mask);
  // System calls interrupted by these signals are restarted where possible instead of failing.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool quitSignalled() { return gQuit != 0; }

}  // namespace engine
