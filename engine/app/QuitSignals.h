#pragma once
// SIGTERM and SIGINT ask the program to quit: the frame loop (and the scenario
// runner) end after the current frame, and settings are saved as on any quit.
namespace engine {

// Installs the handlers (idempotent).
void installQuitSignals();
// True once either signal arrived.
bool quitSignalled();

}  // namespace engine
