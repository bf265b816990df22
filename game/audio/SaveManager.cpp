#include "game/audio/SaveManager.h"

#include "engine/storage/SettingsStore.h"
#include "game/core/GameServices.h"

namespace Dovrel::Kestrune {

void SaveManager::SetFirstTimePlayGame() {
  engine::SettingsStore& store = gameSettings();
  if (store.hasKey(SET_FIRST_TIME_PLAY_GAME)) return;
  store.setInt(SET_FIRST_TIME_PLAY_GAME, 1);
  store.setInt(sound_State, 1);
  store.setFloat(effect_Volume, 60.0f);
  store.setFloat(button_Volume, 60.0f);
  store.setFloat(ui_Scale, 70.3f);
  store.setInt(effect_IsOn, 1);
  store.setInt(fire_IsOn, 1);
}

void SaveManager::SetSoundState(bool state) { gameSettings().setInt(sound_State, state ? 1 : 0); }

bool SaveManager::GetSoundState() { return gameSettings().getInt(sound_State) == 1; }

}  // namespace Dovrel::Kestrune
