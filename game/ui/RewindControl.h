#pragma once
// Undo of the last skill uses in play: Ctrl+Z and the HUD's "UndoButton" (its child
// "Icon"), under the time controls. The engine's Rewind does the work (the last map
// load is the checkpoint, see GameManager); with nothing to undo the button is greyed
// and Ctrl+Z only logs a line. Like the time controls, the key does nothing while the
// menu, the editor or a text field has the input, and the button hides with the HUD.
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Dovrel::Kestrune {

class RewindControl : public BaseSingleton<RewindControl> {
 public:
  // Asks for an undo; false when there is nothing to undo (or one is playing).
  bool Undo();
  void OnButtonUndo() { Undo(); }

  // The "rewind" dump section: uses kept (skill and frame), checkpoint frame, whether
  // an undo plays and how far.
  static nlohmann::json DumpState();

 protected:
  void InitOnAwakeFuction() override;
  void onUpdate() override;

 private:
  bool InControl() const;
  void ShowState();

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Image> icon_;
};

}  // namespace Dovrel::Kestrune
