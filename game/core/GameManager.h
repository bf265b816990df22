#pragma once
// Start-up of the play scene and the map-load flow.
//
// On creation: parses the burn tints, builds the human skin table and asks once per
// process for 60 frames per second. At start: queues everything play can reach for
// preloading (GamePreload.h), writes the first-run settings, builds the menu and its map
// preview, builds the sound catalogue and locks the camera. No map
// exists until LoadMap is called (by the menu's Play button).
//
// LoadMap(i) first makes the rewind checkpoint (below), tells the onLoadMapEvent
// subscribers, stops the routines running on this manager (the C4 chain), puts the
// game's class-wide clocks back (GameStatics) and the pools to their start (PoolManager::
// ResetPools), resets the skill bar and the ground,
// refreshes the table of built-in maps, hides the borders and has the MapManager build
// map i; one frame later (when the old map's blocks are gone) it measures the new map,
// resets the camera, places and shows the borders, sets the camera limits, unlocks the
// camera and moves it to the map's left edge. A manager missing from the scene is a
// logged error and its step is left out.
//
// Rewind: every map load is the checkpoint undo goes back to. Its way back loads the
// same map the same way, with the clock's pause and speed and the ad clock as they were
// at the load; a new play scene has nothing to undo.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/core/BaseSingleton.h"
#include "game/core/GameEvent.h"

namespace Dovrel::Kestrune {

class MapManager;

class GameManager : public BaseSingleton<GameManager> {
 public:
  static inline engine::Color spriteBurnColor;
  static inline engine::Color spriteFewObjectBrockenColor;
  static inline bool isTargetFrameRate = false;

  // Told, before any map is replaced, that the current map is going away.
  GameEvent onLoadMapEvent;

  // The menu's effects and fire switches (on while no menu answers).
  static bool effectIsOn();
  static bool fireIsOn();

  // Replaces the current map by built-in map `map_index` (0-based).
  void LoadMap(int map_index);
  // The same flow with another builder in place of the built-in map (a user's map):
  // `build` runs where LoadBuiltInMap would; `what` names the map in log lines.
  void LoadMapWith(const std::function<void(MapManager&)>& build, const std::string& what);
  // The index of the last LoadMap (-1 before the first), already set when
  // onLoadMapEvent runs.
  int loadingMapIndex() const { return loadingMapIndex_; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void InitStaticData();
  static void InitSkin();
  void InitGame();
  engine::Routine AfterLoadMap();
  void Checkpoint(const std::function<void(MapManager&)>& build, const std::string& what);

  int loadingMapIndex_ = -1;
};

}  // namespace Dovrel::Kestrune
