#pragma once
// The game's additions to scripted scenarios:
//   {"do": "setting", "key": "effect_Volume", "float": 20}   writes a stored setting
//   {"do": "setting", "key": "map_Select", "int": 3}
// and the dump section "audio": per catalogue entry its player count and how many of
// them play, and the clips started since the previous dump (name, game time, delay).
namespace app {

// Call once before scenarios are parsed.
void registerGameScenarioCommands();

}  // namespace app
