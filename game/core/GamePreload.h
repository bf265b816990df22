#pragma once
// What the play scene can reach during play, queued for preloading at its start (the
// game manager's start step) while the menu's entrance cover shows: every sprite folder
// of the game's content, the templates of the block kinds, of the four pool catalogues
// (skill actors, effects, broken pieces, explosions) and of the maps' people. The menu's
// own templates load when the menu is built, and the sounds when the sound catalogue is
// (both at start as well).
namespace engine {
class Preloader;
}

namespace Dovrel::Kestrune::GamePreload {

void QueuePlayScene(engine::Preloader& preloader);
// On the engine's preloader; nothing without one.
void QueuePlayScene();

}  // namespace Dovrel::Kestrune::GamePreload
