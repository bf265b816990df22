#pragma once
// The volume settings the sounds follow, and the event that tells players a new save.
//
// The main menu owns these: it sets EffectVolumeValue and ButtonVolumeValue (0..100) from
// its sliders and invokes onSaveSettingAudioAction after it has saved the settings. Until
// a menu sets a value, the value is read from the stored setting ("effect_Volume",
// "button_Volume"), so sounds follow the saved settings even without a menu.
//
//   AudioSettings::SetEffectVolumeValue(20);
//   AudioSettings::onSaveSettingAudioAction.invoke();  // every effect player re-reads 20
#include "game/core/GameEvent.h"

namespace Dovrel::Kestrune {

class AudioSettings {
 public:
  AudioSettings() = delete;

  static float EffectVolumeValue();
  static float ButtonVolumeValue();
  static void SetEffectVolumeValue(float value);
  static void SetButtonVolumeValue(float value);
  // Back to reading the stored settings.
  static void ClearVolumeValues();

  // Settings saved: subscribers (keyed by owner) re-apply their volumes, in order.
  static inline GameEvent onSaveSettingAudioAction;
};

}  // namespace Dovrel::Kestrune
