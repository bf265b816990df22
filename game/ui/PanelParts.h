#pragma once
// What the game's panels share: the button click and finding their parts by name.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune::panel {

inline void playButtonSound() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayButtonAudio();
}

// The component T on the first node named `name` under root; a warning naming the
// panel when it is missing.
template <class T>
T* componentOf(engine::Node* root, const char* name, const char* panelName) {
  engine::Node* n = HelperFuction::FindFirstChildWithName(root, name);
  T* c = n ? n->getComponent<T>() : nullptr;
  if (!c) engine::logWarn("%s: no \"%s\"", panelName, name);
  return c;
}

}  // namespace Dovrel::Kestrune::panel
