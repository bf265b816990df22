#pragma once
// The engine services the game reads outside the scene: the settings store and the
// user data folder. They are the running engine's; tests (and tools) can point them at
// their own store and folder instead.
namespace engine {
class SettingsStore;
class DataFolder;
}  // namespace engine

namespace Dovrel::Kestrune {

// The store set by setGameSettings, else the running engine's, else a memory-only one.
engine::SettingsStore& gameSettings();
// nullptr restores the default.
void setGameSettings(engine::SettingsStore* store);

// The folder set by setGameDataFolder, else the running engine's, else the default user
// data folder.
engine::DataFolder& gameDataFolder();
void setGameDataFolder(engine::DataFolder* folder);

}  // namespace Dovrel::Kestrune
