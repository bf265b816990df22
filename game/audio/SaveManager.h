#pragma once
// The names of the stored settings and progress keys, and the first-run defaults.
//
// Values live in the game's settings store (gameSettings()); a missing key reads 0.
// Other code reads and writes its own keys directly through the store with these names.
//
//   gameSettings().getFloat(SaveManager::effect_Volume);
#include <string>

namespace Dovrel::Kestrune {

class SaveManager {
 public:
  SaveManager() = delete;

  // Settings (defaults written by SetFirstTimePlayGame).
  static inline const std::string sound_State = "sound_State";      // int 0/1, default 1
  static inline const std::string effect_Volume = "effect_Volume";  // float 0..100, default 60
  static inline const std::string button_Volume = "button_Volume";  // float 0..100, default 60
  static inline const std::string ui_Scale = "ui_Scale";            // float 0..100, default 70.3
  static inline const std::string effect_IsOn = "effect_IsOn";      // int 0/1, default 1
  static inline const std::string fire_IsOn = "fire_IsOn";          // int 0/1, default 1
  static inline const std::string map_Select = "map_Select";        // int map index, no default

  // Fixed keys.
  static constexpr const char* SET_FIRST_TIME_PLAY_GAME = "SetFirstTimePlayGame";  // 1: defaults written
  static constexpr const char* GBU57_TUTORIAL = "GBU57Tutorial";                    // 1: first Play done
  static constexpr const char* TUTORIAL_COMPLETE = "tutorialComplete";  // steps done; all when > 5
  static constexpr const char* A10_WARTHOG_ACTIVE_FIRST_TIME = "A10WarthogActiveFirstTime";
  static constexpr const char* C4_ACTIVE_FIRST_TIME = "C4ActiveFirstTime";
  static constexpr const char* CRUISE_MISSILE_ACTIVE_FIRST_TIME = "CruiseMissileActiveFirstTime";
  static constexpr const char* TELEPORT_ACTIVE_FIRST_TIME = "TeleportActiveFirstTime";
  static constexpr const char* METEORITE_ACTIVE_FIRST_TIME = "MeteoriteActiveFirstTime";
  static constexpr const char* BLOCK_INDEX_STATIC = "blockIndexStatic";  // saved block counter

  static constexpr int TUTORIAL_STEP_COUNT = 5;  // tutorialComplete above this: all done
  static constexpr int MAP_SELECT_COUNT = 20;     // map_Select is 0 .. this - 1 (the built-in maps)

  // At every start: first CheckStoredSettings, then, once per install (while
  // "SetFirstTimePlayGame" is missing), writes that marker and the six setting
  // defaults, in that order. Leaves every other key alone.
  static void SetFirstTimePlayGame();
  // Each known key that is present is read within its valid range: a number of the
  // other kind (50 for 50.0, 1.0 for 1) or a plain numeric string is taken as its
  // value; anything else (out of range, not finite, unreadable) becomes the key's
  // default, with one log line per key, after the settings file as it was is kept
  // beside it (settings.json.corrupt-<time>). Unknown keys are left alone. Returns the
  // number of keys set to their default.
  static int CheckStoredSettings();
  static void SetSoundState(bool state);
  static bool GetSoundState();
};

}  // namespace Dovrel::Kestrune
