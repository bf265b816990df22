/*
 * Picks the settings store and data folder afresh on each call, so a reference kept from earlier
 * does not follow a later override. The override pointers are not owned here: whoever sets one
 * must keep the object alive until it is replaced or set back to nullptr.
 */
#include "game/core/GameServices.h"

#include "engine/app/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

namespace Dovrel::Kestrune {
namespace {
engine::SettingsStore* gSettings = nullptr;
engine::DataFolder* gFolder = nullptr;
}  // namespace

engine::SettingsStore& gameSettings() {
  if (gSettings) return *gSettings;
  if (auto* e = engine::Engine::currentOrNull()) return e->settings();
  // Created once, on the first call that gets this far, and shared by later ones, so values
  // written to it last for the process.
  static engine::SettingsStore memoryOnly;
  return memoryOnly;
}

void setGameSettings(engine::SettingsStore* store) { gSettings = store; }

engine::DataFolder& gameDataFolder() {
  if (gFolder) return *gFolder;
  if (auto* e = engine::Engine::currentOrNull()) return e->dataFolder();
  static engine::DataFolder userFolder;
  return userFolder;
}

void setGameDataFolder(engine::DataFolder* folder) { gFolder = folder; }

}  // namespace Dovrel::Kestrune
