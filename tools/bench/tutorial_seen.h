#pragma once
// A bench row plays as a player who has seen the six first-time hints: call before the
// play scene loads, so that no hint's overlay holds the row's taps.
#include "engine/app/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SaveManager.h"

namespace bench {

inline void MarkTutorialSeen(engine::Engine& e) {
  e.settings().setInt(Dovrel::Kestrune::SaveManager::TUTORIAL_COMPLETE, Dovrel::Kestrune::SaveManager::TUTORIAL_STEP_COUNT + 1);
}

}  // namespace bench
