#pragma once
// The main menu shown over the play scene at start: the preview of the selected map,
// Play, Exit, a rating panel with five stars and a two-page settings panel (effect and
// button volumes; UI scale, effects and fire switches) with Save and Close.
//
// Controls are found by name among the panel's descendants (breadth-first):
//   "MenuScreen"            the front screen, hidden by Play (missing: the panel itself)
//   "PlayButton" > "PlayButton", "ExitButton", "MapPreviewParent", "transferImageInMenu"
//   ("LoadingProgress" > "LoadingBarFill", "LoadingText": shown on the cover while the
//   start-up preload takes longer than a second; the cover stays until it is done)
//   "OpenRatePanelButton", "RateUsPanel" > "CloseRateUsButton", "RateButton", "StarGroup"
//   "SettingButton", "SettingPanel", "SavingProcessImage", "AudioPanel", "VideoPanel",
//   "CloseSettingButton", "SaveSettingButton", "AudioButton", "VideoButton",
//   "EffectVolumeSlider"/"EffectVolumeText", "ButtonVolumeSlider"/"ButtonVolumeText",
//   "UIScaleSlider"/"UIScaleText", "EffectToggle", "FireToggle" (and the scaled labels).
// The settings panel sits outside "MenuScreen" so that the in-game settings button can
// open it during play (OpenSettingPanel).
//
// Settings: sliders run 0..1; values shown and stored are slider x 100, shown as whole
// numbers with the fraction dropped. The switches apply at once; Save stores everything
// and scales the in-game controls; Close without saving restores only the UI scale.
// UI scale factor s = (value - 1) x 0.79999995 / 99 + 0.6 (1 -> 0.6, 100 -> 1.4).
//
// GameManager's start step calls InitMenu and SetMapPreview.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/audio/AudioSettings.h"
#include "game/core/BaseSingleton.h"
#include "game/core/GameEvent.h"

namespace engine {
class GridLayout;
class Node;
class Slider;
class Template;
class Text;
class Toggle;
}  // namespace engine

namespace Dovrel::Kestrune {

class MenuPanelManager : public BaseSingleton<MenuPanelManager> {
 public:
  static constexpr const char* MAP_PREVIEW_PATH = "UIResources/MapPreview/Map";
  static constexpr const char* START_TUTORIAL_PANEL_PATH = "UIResources/StartTutorialPanel";
  // Real seconds of preloading after which the entrance cover shows its progress.
  static constexpr double LOADING_PROGRESS_AFTER = 1.0;
  // The store page opened by the rate button (a build setting).
#ifdef KESTRUNE_STORE_ADDRESS
  static inline const std::string rateStoreAddress = KESTRUNE_STORE_ADDRESS;
#else
  static inline const std::string rateStoreAddress = "https://kestrune.example/store";
#endif

  // Switches read by effect and fire code (through GameManager::effectIsOn/fireIsOn).
  static inline bool effectIsOn = true;
  static inline bool fireIsOn = true;
  // The GBU-57 was pre-selected once in this run of the program.
  static inline bool selectGbuBombInFirstTime = false;
  // Raised after a save has stored the volumes (the sounds re-read them).
  static inline GameEvent& onSaveSettingAudioAction = AudioSettings::onSaveSettingAudioAction;

  struct GridCell {
    engine::Ref<engine::GridLayout> grid;
    engine::Vec2 cellSize;  // when the menu was built
  };

  engine::Ref<engine::Node> MenuScreen;
  engine::Ref<engine::Node> MapPreviewParent;
  engine::Ref<engine::Node> RateUsPanel;
  std::vector<engine::Ref<engine::Node>> UIAffectedByScaleInMenu;
  std::vector<engine::Ref<engine::Node>> UIAffectedByScaleInGame;
  std::vector<GridCell> UIGroupAffectedByScaleInGame;
  static float FitReferenceWidth(const engine::Node* node, float s);
  std::vector<const engine::Template*> mapPreviewList;  // index 0: "Map1"
  engine::Ref<engine::Node> SettingPanel, SavingProcessImage, AudioPanel, VideoPanel;
  engine::Ref<engine::Slider> EffectVolumeSlider, ButtonVolumeSlider, UIScaleSlider;
  engine::Ref<engine::Text> EffectVolumeText, ButtonVolumeText, UIScaleText;
  engine::Ref<engine::Toggle> EffectToggle, FireToggle;
  // The start-tutorial panel created by InitMenu, if any.
  engine::Ref<engine::Node> startTutorialPanel;

  // Values 0..100 behind the sliders. The volumes also feed AudioSettings.
  float EffectVolumeValue() const { return effectVolumeValue_; }
  void SetEffectVolumeValue(float v);
  float ButtonVolumeValue() const { return buttonVolumeValue_; }
  void SetButtonVolumeValue(float v);
  float UIScaleValue() const { return uiScaleValue_; }

  static float UIScaleFactor(float uiScaleValue);
  // "60" for 60, "70" for 70.3: the fraction dropped (float noise of slider x 100 kept out).
  static std::string WholeNumberText(float value);

  void InitMenu();
  void SetMapPreview();
  void SetUIScaleInGame();
  void OnButtonRating();

  // Button handlers (also called by Esc and the in-game settings button).
  void OnButtonPlay();
  void OnButtonExit();
  void OpenSettingPanel();
  void OnButtonCloseSetting();
  void OnButtonSave();
  void OnButtonAudio();
  void OnButtonVideo();
  void OnButtonOpenRatePanel();
  void OnButtonCloseRatePanel();
  void OnButtonRate();
  void OnButtonStar(int index);
  void SetSettingStatus();
  void EffectValueChanger(float slider);
  void ButtonValueChanger(float slider);
  void UIScaleChanger(float slider);

  // The front screen is shown (before Play).
  bool IsMenuShown() const;
  bool IsSettingPanelShown() const;
  bool IsRatePanelShown() const;
  bool IsSaving() const { return saving_; }
  // Esc: closes the settings or the rating panel; false when neither was open.
  bool CloseTopPanel();
  // Whether each star's lit picture is shown.
  std::vector<bool> LitStars() const;

 private:
  // Calls into the tutorial manager.
  static bool IsCompleteAllTutorial();
  static void InitStartTutorial(engine::Node* panel);
  static void GBU57Tutorial(engine::Node* panel);

  void InitMenuInterface();
  void InitRatePanel();
  void InitSettingPanel();
  void GetUIAffectedByScale();
  engine::Routine SaveSettingRoutine();
  engine::Routine MenuEntrance(engine::Ref<engine::Node> cover);
  engine::Node* Find(const std::string& name) const;
  void Bind(const std::string& name, void (MenuPanelManager::*handler)());
  engine::Node* InGameUIRoot() const;

  float effectVolumeValue_ = 0, buttonVolumeValue_ = 0, uiScaleValue_ = 0;
  std::vector<engine::Ref<engine::Node>> starLights_;
  engine::RoutineHandle entranceRoutine_;
  engine::RoutineHandle saveRoutine_;
  bool saving_ = false;
};

}  // namespace Dovrel::Kestrune
