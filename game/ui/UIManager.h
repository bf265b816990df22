#pragma once
// The in-game UI root: the HUD buttons around the skill bar, the map chooser, map reset,
// home and the hide-UI toggle. Other code searches its node for controls by name.
//
// Controls, found by name under the root on creation (GetUIComponents):
//   "mainUIInGame"                        the HUD, hidden while the block editor is open
//   "setUpBlockButton"                    opens the block editor (SetBlockManager)
//   "ResetMapButton"                      reloads the selected map behind the cover
//   "ChangerMapButton", "ChangerMapPanel" > "CloseChangerMapButton", "MapContent"
//                                         the map chooser; child i of "MapContent" selects
//                                         map i (a child "Selected" marks the stored one)
//   "HomeButton"                          back to the menu (reloads the play scene)
//   "HideUIButton" > "On", "Off"          hides / shows the seven hideUIsByButton nodes
//   "SettingButton" (in the HUD)          opens the menu's settings panel
//   "warringShowInterPopup"               the ad confirmation popup (hidden at start)
// The seven hidden nodes are looked up under "mainUIInGame" (the menu has a
// "SettingButton" of its own).
//
// Desktop conventions, handled here each frame: Esc lets go of a text field, closes the
// open popup or panel, the map library, the editor, the map chooser, or goes home from
// play. Losing the window focus pauses the
// game (time scale 0) until it returns.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/BaseUI.h"

namespace engine {
class Button;
class Node;
class RectTransform;
}  // namespace engine

namespace Dovrel::Kestrune {

class UIManager : public BaseUI<UIManager> {
 public:
  static constexpr const char* CHANGE_MAP_MESSAGE = "Do you want to change map ?";
  static constexpr const char* RESET_MAP_MESSAGE = "Do you want to reset curren map ?";
  static constexpr const char* PLAY_SCENE_NAME = "ZenthoScene";
  // Names of what the hide toggle hides, in this order.
  static const std::vector<std::string>& HideUINames();

  engine::Ref<engine::Node> ChangerMapPanel;
  engine::Ref<engine::Node> HideUIButton;
  engine::Ref<engine::Node> mainUIInGame;
  std::vector<engine::Ref<engine::Node>> hideUIsByButton;
  engine::Ref<engine::Node> warringShowInterPopup;
  engine::Ref<engine::RectTransform> changerTagHolder;
  std::vector<engine::Ref<engine::Button>> mapButtons;

  void OnButtonHideUI();
  void OnButtonChangerMap();
  void OnButtonCloseChangerMap();
  void OnButtonOpenSetBlockPanel();
  void OnButtonSelectMap(int i);
  void SelectMap(int i);
  void OnButtonResetMap();
  void ConfirmResetMap();
  void OnButtonHome();
  void OnButtonSetting();

  // The interface is hidden by the toggle ("Off" shown).
  bool IsUIHidden() const;
  bool IsChangerMapPanelShown() const;
  // The window lost its focus and the world is held until it returns.
  bool IsAppPaused() const { return paused_; }
  // Esc, as the frame's update handles it; true when it did something.
  bool HandleBack();

 protected:
  void GetUIComponents() override;
  void onUpdate() override;
  void onPause() override;
  void onResume() override;

 private:
  void Bind(engine::Node* root, const std::string& name, void (UIManager::*handler)());
  void MarkSelectedMap();

  engine::Ref<engine::Node> hideOn_, hideOff_;
  bool paused_ = false;
  float timeScaleBeforePause_ = 1;
};

}  // namespace Dovrel::Kestrune
