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
//
// The palette (BlockPalette; its window is PalettePanel): with an entry picked, a touch
// shows a see-through copy of it under the finger (snapped to BlockPalette::GRID) and
// lifting the finger places it there; R turns it by 90 degrees, Shift+R by 15. With the
// remove tool on, a touch deletes the object under the finger. Picking nothing (and
// the remove tool off) brings back moving by hand.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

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

  // ---- palette ----
  static constexpr float ROTATE_STEP = 90, FINE_ROTATE_STEP = 15;
  // Picks an entry by name ("" picks none); false for an unknown name. Picking turns
  // the remove tool off.
  bool Pick(const std::string& entry);
  const std::string& Picked() const { return picked_; }
  // Turns the next placement by `degrees` (kept within 0 ... 360).
  void Rotate(float degrees);
  float Rotation() const { return rotation_; }
  // The remove tool; switching it on picks no entry.
  void SetRemoveTool(bool on);
  bool RemoveTool() const { return removeTool_; }
  int PlacedCount() const { return placedCount_; }
  int RemovedCount() const { return removedCount_; }
  // Places the picked entry at `world` (snapped); the placed node or nullptr.
  engine::Node* PlaceAt(engine::Vec2 world);
  // Removes the object at `world`; false when there was none.
  bool RemoveAt(engine::Vec2 world);
  // The editor's part of the scenario dump's "palette" section.
  nlohmann::json PaletteDump() const;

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
  void ShowGhost(engine::Vec2 world);
  void HideGhost();
  void UpdateKeys();
  void UpdatePaletteTouch();

  std::string picked_;
  float rotation_ = 0;
  bool removeTool_ = false;
  int placedCount_ = 0, removedCount_ = 0;
  engine::Ref<engine::Node> ghost_;
  std::string ghostOf_;

  IClickableToMoveBlock* holder_ = nullptr;
  engine::Ref<engine::Component> holderLife_;  // the component behind holder_
  bool ignoringTouch_ = false;                 // the current touch began over the UI
};

}  // namespace Dovrel::Kestrune
