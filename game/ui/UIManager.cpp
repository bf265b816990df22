/*
 * Connects the in-game buttons to map loading, the block editor, the way home and the hide toggle,
 * and handles Esc and focus loss. GetUIComponents finds the nodes and binds the buttons, so it has
 * to run before the handlers have anything to act on. A map change or reset goes from the click
 * through InterstitialGate to a confirmed step, then behind the cover, where the sounds stop and
 * the map is loaded. What is open or hidden is read from the nodes' active flags; the focus pause
 * has a flag of its own.
 */
#include "game/ui/UIManager.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextField.h"
#include "game/ads/AdsMgr.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/map/SetBlockManager.h"
#include "game/skills/SkillManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MapLibraryPanel.h"
#include "game/ui/MenuPanelManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Ref;

namespace {

void playButtonSound() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayButtonAudio();
}

void stopAllSounds() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->StopAllSounds();
}

void setShown(const Ref<Node>& n, bool shown) {
  if (Node* node = n.get()) node->setActive(shown);
}

// Shared by map selection and reset. The pools and the current skill are dealt with after the
// load, and also when there is no GameManager to load the map.
void reloadMap(int map) {
  if (GameManager* gm = GameManager::instance.get())
    gm->LoadMap(map);
  else
    engine::logError("UIManager: no GameManager; map %d is not loaded", map);
  if (auto* pools = expectInstance<PoolManager>("UIManager", "PoolManager")) pools->RefreshPool();
  if (auto* skills = expectInstance<SkillManager>("UIManager", "SkillManager")) skills->DisableCurrenSkill();
}

// Behind the cover when there is one, else at once.
void behindCover(std::function<void()> step) {
  // With a cover the step is handed over and may run after the caller has returned, so it must own
  // what it uses: the callers here capture values and Refs, no locals by reference.
  if (ChangerSceneImage* cover = ChangerSceneImage::instance.get())
    cover->TransferScene(std::move(step));
  else
    step();
}

}  // namespace

const std::vector<std::string>& UIManager::HideUINames() {
  static const std::vector<std::string> names = {"SettingButton", "ResetMapButton",   "ChangerMapButton",
                                                 "HomeButton",    "changerTagHolder", "UIForSkills",
                                                 "changerSkillHolder"};
  return names;
}

// A button that is not found costs a warning and leaves the other controls unaffected. The
// listener calls the handler only while its Ref to this component still holds.
void UIManager::Bind(Node* root, const std::string& name, void (UIManager::*handler)()) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  auto* button = n ? n->getComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::logWarn("UIManager: no button \"%s\"", name.c_str());
    return;
  }
  Ref<UIManager> self(this);
  button->addListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

void UIManager::GetUIComponents() {
  Node* root = node();
  ChangerMapPanel = HelperFuction::FindFirstChildWithName(root, "ChangerMapPanel");
  HideUIButton = HelperFuction::FindFirstChildWithName(root, "HideUIButton");
  mainUIInGame = HelperFuction::FindFirstChildWithName(root, "mainUIInGame");
  warringShowInterPopup = HelperFuction::FindFirstChildWithName(root, "warringShowInterPopup");
  Node* tags = HelperFuction::FindFirstChildWithName(root, "changerTagHolder");
  changerTagHolder = engine::RectTransform::of(tags);

  // Without the HUD node the search falls back to the whole root, where a name may first match a
  // control outside the HUD.
  Node* hud = mainUIInGame ? mainUIInGame.get() : root;
  hideUIsByButton.clear();
  for (const std::string& name : HideUINames()) {
    Node* n = HelperFuction::FindFirstChildWithName(hud, name);
    if (!n) engine::logWarn("UIManager: the hide toggle finds no \"%s\"", name.c_str());
    // A name that is not found still gets an entry, an empty one, so entry i stays the node for
    // name i; setShown skips it.
    hideUIsByButton.emplace_back(n);
  }
  if (Node* toggle = HideUIButton.get()) {
    hideOn_ = HelperFuction::FindFirstChildWithName(toggle, "On");
    hideOff_ = HelperFuction::FindFirstChildWithName(toggle, "Off");
  }

  Bind(root, "setUpBlockButton", &UIManager::OnButtonOpenSetBlockPanel);
  Bind(root, "ResetMapButton", &UIManager::OnButtonResetMap);
  Bind(root, "ChangerMapButton", &UIManager::OnButtonChangerMap);
  Bind(ChangerMapPanel ? ChangerMapPanel.get() : root, "CloseChangerMapButton", &UIManager::OnButtonCloseChangerMap);
  Bind(root, "HomeButton", &UIManager::OnButtonHome);
  Bind(root, "HideUIButton", &UIManager::OnButtonHideUI);
  Bind(hud, "SettingButton", &UIManager::OnButtonSetting);

  mapButtons.clear();
  Ref<UIManager> self(this);
  if (Node* content = HelperFuction::FindFirstChildWithName(root, "MapContent")) {
    for (size_t i = 0; i < content->childCount(); ++i) {
      auto* button = content->child(i)->getComponent<engine::Button>();
      // Stored even when null: the position must equal the child index, which is the map index. If
      // child 1 has no Button, child 2 still selects and marks map 2.
      mapButtons.emplace_back(button);
      const int index = static_cast<int>(i);
      if (button)
        button->addListener([self, index] {
          if (self) self->OnButtonSelectMap(index);
        });
    }
  } else {
    engine::logWarn("UIManager: no \"MapContent\"; the map chooser is empty");
  }
}

// ---------------------------------------------------------------- hide toggle

bool UIManager::IsUIHidden() const { return hideOff_ && hideOff_->activeSelf(); }

// While "On" is active a click hides the controls and swaps to "Off", which IsUIHidden reads; the
// next click finds "On" inactive and shows them again. Without an "On" node, hide is false and a
// click can only show.
void UIManager::OnButtonHideUI() {
  const bool hide = hideOn_ && hideOn_->activeSelf();
  setShown(hideOn_, !hide);
  setShown(hideOff_, hide);
  for (auto& n : hideUIsByButton) setShown(n, !hide);
  playButtonSound();
}

// ---------------------------------------------------------------- map chooser

bool UIManager::IsChangerMapPanelShown() const { return ChangerMapPanel && ChangerMapPanel->activeInHierarchy(); }

// The marks are refreshed when the chooser opens, not when a map is picked. A stored index outside
// the list leaves no map marked.
void UIManager::MarkSelectedMap() {
  const int selected = gameSettings().getInt(SaveManager::map_Select);
  for (size_t i = 0; i < mapButtons.size(); ++i)
    if (engine::Button* b = mapButtons[i].get())
      if (Node* mark = HelperFuction::FindFirstChildWithName(b->node(), "Selected"))
        mark->setActive(static_cast<int>(i) == selected);
}

void UIManager::OnButtonChangerMap() {
  MarkSelectedMap();
  setShown(ChangerMapPanel, true);
  playButtonSound();
}

void UIManager::OnButtonCloseChangerMap() {
  setShown(ChangerMapPanel, false);
  playButtonSound();
}

// The click only asks; SelectMap does the work when the gate calls back.
void UIManager::OnButtonSelectMap(int i) {
  Ref<UIManager> self(this);
  QVRFramework::AdsMgr::InterstitialGate(warringShowInterPopup.get(), CHANGE_MAP_MESSAGE, [self, i] {
    if (self) self->SelectMap(i);
  });
}

void UIManager::SelectMap(int i) {
  playButtonSound();
  Ref<UIManager> self(this);
  behindCover([self, i] {
    stopAllSounds();
    // Stored so that a later reset reloads this map and the chooser marks it.
    gameSettings().setInt(SaveManager::map_Select, i);
    reloadMap(i);
    // The load above does not depend on this component, the panel does, so the Ref is tested here
    // and not earlier.
    if (self) setShown(self->ChangerMapPanel, false);
  });
}

// ---------------------------------------------------------------- reset, editor, home

void UIManager::OnButtonResetMap() {
  Ref<UIManager> self(this);
  QVRFramework::AdsMgr::InterstitialGate(warringShowInterPopup.get(), RESET_MAP_MESSAGE, [self] {
    if (self) self->ConfirmResetMap();
  });
}

void UIManager::ConfirmResetMap() {
  playButtonSound();
  behindCover([] {
    stopAllSounds();
    reloadMap(MapManager::SelectedMapIndex(gameSettings().getInt(SaveManager::map_Select)));
  });
}

void UIManager::OnButtonOpenSetBlockPanel() {
  setShown(mainUIInGame, false);
  if (SetBlockManager* editor = SetBlockManager::instance.get())
    editor->node()->setActive(true);
  else
    engine::logWarn("UIManager: no SetBlockManager in the scene");
  if (auto* skills = expectInstance<SkillManager>("UIManager", "SkillManager")) skills->node()->setActive(false);
  playButtonSound();
}

void UIManager::OnButtonHome() {
  playButtonSound();
  // Captures nothing, so the cover can run it without this component.
  auto step = [] {
    if (auto* ads = expectInstance<QVRFramework::AdsMgr>("UIManager", "AdsMgr"))
      ads->HideBanner(QVRFramework::AdsNetwork::Mediation, QVRFramework::AdditionAdsType::General);
    if (engine::Scene* scene = engine::Scene::currentOrNull()) scene->loadScene(PLAY_SCENE_NAME);
    stopAllSounds();
  };
  if (ChangerSceneImage* cover = ChangerSceneImage::instance.get())
    cover->CloseTransfer(step);
  else
    step();
}

void UIManager::OnButtonSetting() {
  if (MenuPanelManager* menu = MenuPanelManager::instance.get()) menu->OpenSettingPanel();
}

// ---------------------------------------------------------------- desktop conventions

bool UIManager::HandleBack() {
  // One press does one thing: the first match returns, so the order is the priority. With a field
  // focused in the map library and nothing above it open, the first Esc lets go of the field and
  // the second closes the library.
  if (warringShowInterPopup && warringShowInterPopup->activeInHierarchy()) {
    warringShowInterPopup->setActive(false);
    return true;
  }
  if (engine::TextField* field = engine::TextField::focusedField()) {
    field->blur();
    return true;
  }
  MenuPanelManager* menu = MenuPanelManager::instance.get();
  if (menu && menu->CloseTopPanel()) return true;
  MapLibraryPanel* library = MapLibraryPanel::instance.get();
  if (library && library->IsShown()) {
    library->OnButtonClose();
    return true;
  }
  SetBlockManager* editor = SetBlockManager::instance.get();
  if (editor && editor->isOpen()) {
    editor->OnButtonClose();
    return true;
  }
  if (IsChangerMapPanelShown()) {
    OnButtonCloseChangerMap();
    return true;
  }
  ChangerSceneImage* cover = ChangerSceneImage::instance.get();
  // Going home needs a menu manager whose menu is hidden and no cover at work, so a second Esc
  // during the transfer does not start another.
  if (menu && !menu->IsMenuShown() && !(cover && cover->IsCovering())) {
    OnButtonHome();
    return true;
  }
  return false;
}

void UIManager::onUpdate() {
  if (engine::Input::current().keyPressedThisFrame(SDLK_ESCAPE)) HandleBack();
}

void UIManager::onPause() {
  // A repeated pause must not save again: it would store the 0 set below, and onResume would then
  // leave the world stopped.
  if (paused_) return;
  paused_ = true;
  timeScaleBeforePause_ = engine::time().timeScale();
  engine::time().setTimeScale(0);
}

// Focus lost at 0.5x, for example, saves 0.5, holds the scale at 0 and puts 0.5 back here. While
// paused_ is set, TimeControl leaves the scale alone.
void UIManager::onResume() {
  if (!paused_) return;
  paused_ = false;
  engine::time().setTimeScale(timeScaleBeforePause_);
}

KESTRUNE_COMPONENT(UIManager, "UIManager");

}  // namespace Dovrel::Kestrune
