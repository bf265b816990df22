/*
 * Each volume comes from an in-memory override once one is set, and otherwise from the settings
 * store, read anew on each call. The setters neither save the value nor notify subscribers.
 */
#include "game/audio/AudioSettings.h"

#include <optional>

#include "engine/storage/SettingsStore.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"

namespace Dovrel::Kestrune {
namespace {
// Optional, so that an override of 0 (silence) differs from no override.
std::optional<float> gEffectVolume;
std::optional<float> gButtonVolume;
}  // namespace

float AudioSettings::EffectVolumeValue() {
  return gEffectVolume ? *gEffectVolume : gameSettings().getFloat(SaveManager::effect_Volume);
}

float AudioSettings::ButtonVolumeValue() {
  return gButtonVolume ? *gButtonVolume : gameSettings().getFloat(SaveManager::button_Volume);
}

void AudioSettings::SetEffectVolumeValue(float value) { gEffectVolume = value; }
void AudioSettings::SetButtonVolumeValue(float value) { gButtonVolume = value; }

void AudioSettings::ClearVolumeValues() {
  gEffectVolume.reset();
  gButtonVolume.reset();
}

}  // namespace Dovrel::Kestrune
