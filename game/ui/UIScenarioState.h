#pragma once
// What scripted scenarios read from and do to the menus and the in-game UI (the program
// registers these as its "ui" dump section and its "editor" command).
#include <string>

#include <nlohmann/json.hpp>

namespace Dovrel::Kestrune {

// Shown panels, slider values and texts, switches, the stored and previewed map, the
// hide toggle, whether the block editor is open and the time scale.
nlohmann::json UIStateDump();

// Presses the editor's open ("setUpBlockButton") or close ("closeSetBlockButton")
// button as a click would (in the next frames). "" or the reason it cannot.
std::string PressEditorButton(bool open);

}  // namespace Dovrel::Kestrune
