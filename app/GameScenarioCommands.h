#pragma once
// The game's additions to scripted scenarios:
//   {"do": "setting", "key": "effect_Volume", "float": 20}   writes a stored setting
//   {"do": "setting", "key": "map_Select", "int": 3}
//   {"do": "loadMap", "index": 0}        GameManager.LoadMap (0-based)
//   {"do": "saveMap", "number": 1}       the current map to the user map file 1
//   {"do": "loadUserMap", "number": 1}
//   {"do": "damage", "name": "block_3", "amount": 40}
//   {"do": "editor", "open": true}        presses the block editor's open / close button
//   {"do": "type", "text": "My city"}     types text on the keyboard (into the text field
//                                         that has it), then runs one frame
// and the dump sections "world" (every world object, map bounds, borders, pools) and
// "ui" (shown panels, sliders, switches, selected map, editor state).
// and the dump section "audio": per catalogue entry its player count and how many of
// them play, and the clips started since the previous dump (name, game time, delay).
// The dump section "library": the map library's slots and its window's state.
namespace app {

// Call once before scenarios are parsed.
void registerGameScenarioCommands();

}  // namespace app
