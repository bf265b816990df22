#pragma once
// The block editor: while its scene object is active the world is frozen (time scale 0)
// and one finger moves things: a touch picks the nearest movable object
// (IClickableToMoveBlock) within CLICK_RADIUS of the finger, a drag moves it by the
// finger's world movement, lifting the finger drops it.
//
// Scene content: a node under the UI root with this component (active at load,
// disableOnStart = true so that it registers and then hides itself) and a descendant
// button "closeSetBlockButton". The in-game UI ("setUpBlockButton") opens it.
//
// Touches that begin over a UI element (the close button) are left to the UI. Two or
// more fingers are ignored; the held object stays held.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/core/BaseSingleton.h"
#include "game/map/IClickableToMoveBlock.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

class SetBlockManager : public BaseSingleton<SetBlockManager> {
 public:
  // World units around the finger searched for a movable object.
  static constexpr float CLICK_RADIUS = 0.75f;

  int32_t clickMoveLayer = -1;
  engine::Touch touch;
  engine::Vec2 lastTouchPosInWorld;
  engine::Vec2 currenTouchPosInWorld;
  engine::Ref<engine::Node> mainUIInGame;

  // The held object, or nullptr (also once the object has been destroyed).
  IClickableToMoveBlock* blockHolder() const;

  // The close button: button sound, editor off, in-game UI and skills back on.
  void OnButtonClose();
  // The node of the nearest movable object within CLICK_RADIUS of `pos`, or nullptr.
  engine::Node* GetObjectInClick(engine::Vec2 pos);
  // Kept for the editor's button bar; it has no buttons to build.
  void CreateSetBlockButtons() {}

  bool isOpen() const;

 protected:
  void InitOnAwakeFuction() override;
  void InitOnStartFuction() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void Hold(IClickableToMoveBlock* block);
  void Release();
  static engine::Vec2 ToWorld(engine::Vec2 screen);

  IClickableToMoveBlock* holder_ = nullptr;
  engine::Ref<engine::Component> holderLife_;  // the component behind holder_
  bool ignoringTouch_ = false;                 // the current touch began over the UI
};

}  // namespace Dovrel::Kestrune
