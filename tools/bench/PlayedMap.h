#pragma once
// The largest built-in map played as a player would: a fresh data folder for the row,
// the play scene, the map chosen through its setting on the menu, Play pressed and
// (by default) a second of play. Every row that plays the city starts here.
#include <memory>
#include <string>

#include "app/EngineScenarioHost.h"
#include "engine/app/Engine.h"

// What one frame cost (ms): the game tick, Box2D's own step and the engine's whole
// physics step within it.
struct FrameTime {
  double tick = 0, box2d = 0, physics = 0;
};

// True when the bench should draw into a real window (a display is there).
bool benchDisplayPresent();

struct PlayedMap {
  // `window`: draw into a real window with the display's refresh off (else headless).
  PlayedMap(const std::string& row, unsigned seed, double secondsAfterPlay = 1, bool window = false);

  std::string dir;  // the row's data and output folder
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::EngineScenarioHost> host;
  float middleX = 0;  // the middle of the map's blocks
  std::string error;  // set when the map could not be played

  // Runs scenario steps (a JSON array body, without brackets): "" or what went wrong.
  std::string play(const std::string& steps);
  // One frame of the game loop, timed.
  FrameTime timedFrame();
};
