/*
 * Connects the menu's named controls to the stored settings, the map loader and the tutorial.
 * InitMenu comes first: it looks up the nodes, adds listeners that call back into the manager,
 * loads the stored values and then applies the UI scale. A setting passes through three places:
 * the control, the value held here (0..100 for the sliders) and the settings store. The value
 * changers carry it from control to held value, SaveSettingRoutine from there to the store, and
 * SetSettingStatus brings scale and switches back. The entrance cover and the save run as
 * routines, and each is stopped before it is started again.
 */
#include "game/ui/MenuPanelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/preload/Preloader.h"
#include "engine/replay/Rewind.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsMgr.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/HelperFuction.h"
#include "game/map/MapManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/tutorial/TutorialManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Ref;

namespace {

// Seconds of the menu's entrance cover.
constexpr float kEntranceDelay = 0.4f;
constexpr float kEntranceSlide = 0.29f;

// Looked up below the menu's own node; a name that is not found is skipped without a warning.
// UIScaleChanger scales these while the slider moves, so they act as a live preview of the scale.
const char* const kMenuScaledNodes[] = {
    "PlayButton",   "OpenRatePanelButton", "SettingButton",     "ExitButton",           "StarGroup",
    "RateButton",   "CloseSettingButton",  "SaveSettingButton", "AudioButton",          "VideoButton",
    "EffectVolumeText", "EffectAudioTitleText", "ButtonVolumeText", "ButtonAudioTitleText", "UIScaleText",
    "UIScaleTittleText", "EffectLabel",    "FireLabel",         "EffectBox",            "FireBox"};
// The skill bar is scaled as a whole (its tag and skill grids together with the panels
// behind them), so that a larger scale cannot push the tags out of their holder.
const char* const kGameScaledNodes[] = {"ArrowImage1", "ArrowImage2",    "ArrowImage3",
                                        "attackCircleImage", "ResetMapButton", "SkillBar", "PalettePanel"};
// These grids are resized through their cell size and not through the node's scale, so the layout
// places its children again at the new size.
const char* const kGameScaledGrids[] = {"LeftGroup"};
// The width FitReferenceWidth measures against, in the same units as sizeDelta and
// anchoredPosition.
constexpr float kReferenceWidth = 1820;

void playButtonSound() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayButtonAudio();
}

// An empty Ref is ignored, so callers can pass panels that Find did not locate.
void setShown(const Ref<Node>& n, bool shown) {
  if (Node* node = n.get()) node->setActive(shown);
}

// Asks for the state in the hierarchy: a panel that is active itself but sits under a hidden
// parent counts as not shown.
bool shown(const Ref<Node>& n) { return n && n->activeInHierarchy(); }

}  // namespace

// ---------------------------------------------------------------- tutorial

bool MenuPanelManager::IsCompleteAllTutorial() { return TutorialManager::IsCompleteAllTutorial(); }

// A null panel and a panel without the component end in the same error, so the caller can pass the
// result of instantiate unchecked.
void MenuPanelManager::InitStartTutorial(Node* panel) {
  if (auto* t = panel ? panel->getComponent<TutorialManager>() : nullptr) t->InitStartTutorial();
  else engine::logError("MenuPanelManager: \"%s\" has no TutorialManager", START_TUTORIAL_PANEL_PATH);
}

void MenuPanelManager::GBU57Tutorial(Node* panel) {
  if (auto* t = panel ? panel->getComponent<TutorialManager>() : nullptr) t->GBU57Tutorial();
}

// ---------------------------------------------------------------- values

float MenuPanelManager::UIScaleFactor(float value) { return (value - 1.0f) * 0.79999995f / 99.0f + 0.6f; }

std::string MenuPanelManager::WholeNumberText(float value) {
  // slider x 100 can land a hair under a whole number (0.29f x 100 = 28.999998).
  return std::to_string(static_cast<int>(std::floor(value + 1e-3f)));
}

// The held copy is what Save writes; AudioSettings gets the value at once, so a volume change
// takes effect before it is stored.
void MenuPanelManager::SetEffectVolumeValue(float v) {
  effectVolumeValue_ = v;
  AudioSettings::SetEffectVolumeValue(v);
}

void MenuPanelManager::SetButtonVolumeValue(float v) {
  buttonVolumeValue_ = v;
  AudioSettings::SetButtonVolumeValue(v);
}

// ---------------------------------------------------------------- building

Node* MenuPanelManager::Find(const std::string& name) const {
  return HelperFuction::FindFirstChildWithName(node(), name);
}

// Connects a button to a member function without parameters. A missing node or a node without a
// Button is logged and left out, and the rest of the menu still gets built.
void MenuPanelManager::Bind(const std::string& name, void (MenuPanelManager::*handler)()) {
  Node* n = Find(name);
  auto* button = n ? n->getComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::logWarn("MenuPanelManager: no button \"%s\"", name.c_str());
    return;
  }
  // The listener can outlive this call by far, so it holds a Ref and tests it on each click
  // instead of keeping a bare this.
  Ref<MenuPanelManager> self(this);
  button->addListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

// The in-game controls lie outside the menu's node, so they are searched from the UIManager's
// node, or without one from the ancestor GetBigestParent returns.
Node* MenuPanelManager::InGameUIRoot() const {
  if (UIManager* ui = UIManager::instance.get()) return ui->node();
  return HelperFuction::GetBigestParent(node());
}

// The order matters at the end: GetUIAffectedByScale reads the scale slider and the value that
// InitSettingPanel has loaded from the store.
void MenuPanelManager::InitMenu() {
  InitMenuInterface();
  InitRatePanel();
  InitSettingPanel();
  GetUIAffectedByScale();
}

void MenuPanelManager::InitMenuInterface() {
  MenuScreen = Find("MenuScreen");
  // Without a front screen of its own the whole panel takes that role, so Play then hides
  // everything below it, the settings panel included.
  if (!MenuScreen) MenuScreen = node();

  // The tutorial panel is created only while some tutorial is still open; otherwise
  // startTutorialPanel stays as it was and OnButtonPlay has to test it.
  if (!IsCompleteAllTutorial()) {
    if (const engine::Template* t = engine::Template::load(START_TUTORIAL_PANEL_PATH)) {
      startTutorialPanel = engine::instantiate(t, InGameUIRoot());
      InitStartTutorial(startTutorialPanel.get());
      // The new panel was added after the menu, so the menu is moved to the end of its siblings
      // again to keep its place in front.
      node()->setAsLastSibling();
    }
  }

  // The Play button is the node "PlayButton" inside the scaled node "PlayButton".
  Node* outer = Find("PlayButton");
  Node* inner = nullptr;
  // The search starts at the children, because both nodes have the same name and the outer one
  // must not be taken for the inner.
  if (outer)
    for (Node* c : outer->children())
      if (!inner) inner = HelperFuction::FindFirstChildWithName(c, "PlayButton");
  auto* play = inner ? inner->getComponent<engine::Button>() : nullptr;
  // Falls back to a Button on the outer node when the inner one is missing or has none.
  if (!play && outer) play = outer->getComponent<engine::Button>();
  if (play) {
    Ref<MenuPanelManager> self(this);
    play->addListener([self] {
      if (self) self->OnButtonPlay();
    });
  } else {
    engine::logWarn("MenuPanelManager: no button \"PlayButton\"");
  }
  Bind("ExitButton", &MenuPanelManager::OnButtonExit);

  mapPreviewList.clear();
  // The templates are numbered from 1 without gaps: the first number that fails to load ends the
  // list, so with Map1, Map2 and Map4 only two previews are found.
  for (int i = 1;; ++i) {
    const engine::Template* t = engine::Template::load(MAP_PREVIEW_PATH + std::to_string(i));
    if (!t) break;
    mapPreviewList.push_back(t);
  }
  MapPreviewParent = Find("MapPreviewParent");

  if (Node* cover = Find("transferImageInMenu")) {
    cover->setActive(true);
    // Clears a slide or routine left from an earlier InitMenu, which could otherwise move or hide
    // the cover while the new entrance runs.
    engine::killTweensOf(cover);
    stopRoutine(entranceRoutine_);
    entranceRoutine_ = startRoutine(MenuEntrance(Ref<Node>(cover)));
  }
}

// The cover stays while the preload runs (with its progress once it takes a while),
// then slides away to the right.
engine::Routine MenuPanelManager::MenuEntrance(Ref<Node> cover) {
  co_await engine::wait(kEntranceDelay);
  // The cover may have been destroyed during the wait, so the pointer is taken from the Ref after
  // the suspension, here and again after the loop.
  Node* c = cover.get();
  if (!c) co_return;
  Ref<Node> progress(HelperFuction::FindFirstChildWithName(c, "LoadingProgress"));
  Ref<Node> fill(progress ? HelperFuction::FindFirstChildWithName(progress.get(), "LoadingBarFill") : nullptr);
  Ref<Node> label(progress ? HelperFuction::FindFirstChildWithName(progress.get(), "LoadingText") : nullptr);
  // The preloader is fetched anew each frame, so the loop also ends when there is no current one
  // any more.
  while (engine::Preloader* p = engine::Preloader::current()) {
    if (!p->busy()) break;
    if (p->busySeconds() >= LOADING_PROGRESS_AFTER) {
      setShown(progress, true);
      const float share = std::clamp(p->progress(), 0.0f, 1.0f);
      // The fill grows by moving its right anchor: a share of 0.456 puts it at 45.6 % of the
      // parent's width, and the text, cut to a whole number, says "Loading 45 %".
      if (auto* rect = fill ? engine::RectTransform::of(fill.get()) : nullptr) rect->anchorMax.x = share;
      if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
        text->setText("Loading " + std::to_string(static_cast<int>(share * 100)) + " %");
    }
    co_await engine::nextFrame();
  }
  setShown(progress, false);
  c = cover.get();
  if (!c) co_return;
  // The cover's own width is the target x of the slide. It stays 0 when the node has no
  // RectTransform; the tween then still runs and its completion hides the cover.
  float width = 0;
  if (auto* rect = engine::RectTransform::of(c)) width = rect->width();
  engine::tweenLocalMoveX(*c, width, kEntranceSlide)
      .setEase(engine::Ease::InSine)
      .onComplete([cover] { setShown(cover, false); });
}

void MenuPanelManager::InitRatePanel() {
  RateUsPanel = Find("RateUsPanel");
  Bind("OpenRatePanelButton", &MenuPanelManager::OnButtonOpenRatePanel);
  Bind("CloseRateUsButton", &MenuPanelManager::OnButtonCloseRatePanel);
  Bind("RateButton", &MenuPanelManager::OnButtonRate);
  // Emptied first, so that a second call does not leave the indices pointing at old stars.
  starLights_.clear();
  Node* group = Find("StarGroup");
  if (!group) return;
  Ref<MenuPanelManager> self(this);
  for (size_t i = 0; i < group->childCount(); ++i) {
    Node* star = group->child(i);
    // A star's first child is its lit picture, so each star needs at least one child. The entry is
    // added even for a star without a Button, which keeps the list index equal to the child index.
    starLights_.emplace_back(star->child(0));
    const int index = static_cast<int>(i);
    if (auto* button = star->getComponent<engine::Button>())
      button->addListener([self, index] {
        if (self) self->OnButtonStar(index);
      });
  }
}

void MenuPanelManager::InitSettingPanel() {
  SettingPanel = Find("SettingPanel");
  SavingProcessImage = Find("SavingProcessImage");
  AudioPanel = Find("AudioPanel");
  VideoPanel = Find("VideoPanel");
  Bind("SettingButton", &MenuPanelManager::OpenSettingPanel);
  Bind("CloseSettingButton", &MenuPanelManager::OnButtonCloseSetting);
  Bind("SaveSettingButton", &MenuPanelManager::OnButtonSave);
  Bind("AudioButton", &MenuPanelManager::OnButtonAudio);
  Bind("VideoButton", &MenuPanelManager::OnButtonVideo);

  // The lookups return an empty Ref when a control is missing, and each later use tests for that,
  // so a panel with fewer controls still works.
  auto slider = [this](const char* name) {
    Node* n = Find(name);
    auto* s = n ? n->getComponent<engine::Slider>() : nullptr;
    if (!s) engine::logWarn("MenuPanelManager: no slider \"%s\"", name);
    return Ref<engine::Slider>(s);
  };
  auto text = [this](const char* name) {
    Node* n = Find(name);
    return Ref<engine::Text>(n ? n->getComponent<engine::Text>() : nullptr);
  };
  auto toggle = [this](const char* name) {
    Node* n = Find(name);
    auto* t = n ? n->getComponent<engine::Toggle>() : nullptr;
    if (!t) engine::logWarn("MenuPanelManager: no toggle \"%s\"", name);
    return Ref<engine::Toggle>(t);
  };
  EffectVolumeSlider = slider("EffectVolumeSlider");
  EffectVolumeText = text("EffectVolumeText");
  ButtonVolumeSlider = slider("ButtonVolumeSlider");
  ButtonVolumeText = text("ButtonVolumeText");
  UIScaleSlider = slider("UIScaleSlider");
  UIScaleText = text("UIScaleText");
  EffectToggle = toggle("EffectToggle");
  FireToggle = toggle("FireToggle");

  Ref<MenuPanelManager> self(this);
  const engine::SettingsStore& store = gameSettings();
  // The stored value is put into the slider before the listener is added, so loading it does not
  // run EffectValueChanger. The slider works in 0..1: a stored 60 sets it to 0.6.
  SetEffectVolumeValue(store.getFloat(SaveManager::effect_Volume));
  if (EffectVolumeSlider) EffectVolumeSlider->setValue(effectVolumeValue_ / 100.0f, false);
  if (EffectVolumeText) EffectVolumeText->setText(WholeNumberText(effectVolumeValue_));
  if (EffectVolumeSlider)
    EffectVolumeSlider->onValueChanged.add([self](float v) {
      if (self) self->EffectValueChanger(v);
    });

  SetButtonVolumeValue(store.getFloat(SaveManager::button_Volume));
  if (ButtonVolumeSlider) ButtonVolumeSlider->setValue(buttonVolumeValue_ / 100.0f, false);
  if (ButtonVolumeText) ButtonVolumeText->setText(WholeNumberText(buttonVolumeValue_));
  if (ButtonVolumeSlider)
    ButtonVolumeSlider->onValueChanged.add([self](float v) {
      if (self) self->ButtonValueChanger(v);
    });

  if (UIScaleSlider)
    UIScaleSlider->onValueChanged.add([self](float v) {
      if (self) self->UIScaleChanger(v);
    });
  // The switches write straight to the static flags, so effect and fire code sees a change at
  // once, while the store keeps the old value until Save.
  if (EffectToggle) EffectToggle->onValueChanged.add([](bool on) { effectIsOn = on; });
  if (FireToggle) FireToggle->onValueChanged.add([](bool on) { fireIsOn = on; });

  // Loads the scale and the switches last, once their Refs are filled; the volumes were loaded
  // above and are not part of it.
  SetSettingStatus();
}

void MenuPanelManager::GetUIAffectedByScale() {
  // The lists are rebuilt from nothing, since a repeated call would otherwise add every node
  // twice.
  UIAffectedByScaleInMenu.clear();
  UIAffectedByScaleInGame.clear();
  UIGroupAffectedByScaleInGame.clear();
  for (const char* name : kMenuScaledNodes)
    if (Node* n = Find(name)) UIAffectedByScaleInMenu.emplace_back(n);
  Node* game = InGameUIRoot();
  for (const char* name : kGameScaledNodes)
    if (Node* n = HelperFuction::FindFirstChildWithName(game, name)) UIAffectedByScaleInGame.emplace_back(n);
  for (const char* name : kGameScaledGrids) {
    Node* n = HelperFuction::FindFirstChildWithName(game, name);
    // The cell size is read before SetUIScaleInGame below changes it, because this remembered size
    // is the base for every later scaling.
    if (auto* grid = n ? n->getComponent<engine::GridLayout>() : nullptr)
      UIGroupAffectedByScaleInGame.push_back({Ref<engine::GridLayout>(grid), grid->getCellSize()});
  }
  // UIScaleChanger expects the slider's 0..1 range, so the held 0..100 value is divided when there
  // is no slider.
  UIScaleChanger(UIScaleSlider ? UIScaleSlider->value() : uiScaleValue_ / 100.0f);
  // The stored scale holds in play from the start, not only after the next save.
  SetUIScaleInGame();
}

// A scaled node never grows wider than the reference screen (the skill bar at the
// largest UI scale would otherwise run off its right edge).
float MenuPanelManager::FitReferenceWidth(const Node* node, float s) {
  const engine::RectTransform* r = engine::RectTransform::of(node);
  if (!r) return s;
  // The node's x offset is taken off on both sides, as its margin. With an offset of 10 the room
  // is 1820 - 20 = 1800.
  const float room = kReferenceWidth - 2 * r->anchoredPosition.x;
  const float width = r->sizeDelta.x;
  // For a width of 1500 and s = 1.4 the node would need 2100 of the 1800 units, so it gets 1800 /
  // 1500 = 1.2. The lower bound of 1 keeps a wide node from being shrunk below its own size. A
  // width of zero or less, as stretched nodes can have, leaves s unchanged.
  return width > 0 && width * s > room ? std::max(1.0f, room / width) : s;
}

// ---------------------------------------------------------------- preview

void MenuPanelManager::SetMapPreview() {
  Node* parent = MapPreviewParent.get();
  // The empty list has to be ruled out here: the clamp below would get an upper bound of -1, under
  // its lower bound of 0.
  if (!parent || mapPreviewList.empty()) return;
  int a = gameSettings().getInt(SaveManager::map_Select);
  // A stored index beyond the list shows the last preview: 7 with five maps becomes 4.
  a = std::clamp(a, 0, static_cast<int>(mapPreviewList.size()) - 1);
  // The parent holds one preview at a time, as its first child, so the old one goes before the new
  // one is added.
  if (parent->childCount() > 0) parent->child(0)->destroy();
  engine::instantiate(mapPreviewList[static_cast<size_t>(a)], parent);
}

// ---------------------------------------------------------------- front screen

void MenuPanelManager::OnButtonPlay() {
  engine::SettingsStore& store = gameSettings();
  const int map = MapManager::SelectedMapIndex(store.getInt(SaveManager::map_Select));
  if (GameManager* gm = GameManager::instance.get())
    gm->LoadMap(map);
  else
    engine::logError("MenuPanelManager: no GameManager; map %d is not loaded", map);
  setShown(MenuScreen, false);

  // What follows the load is part of where an undo goes back to: kept as calls.
  engine::Engine* engine = engine::Engine::currentOrNull();
  // Runs the step now and then hands it to the rewind record, which can run it again later. The
  // step therefore must not rely on locals of this method; it looks its targets up or holds a Ref.
  auto keep = [engine](std::function<void()> step) {
    step();
    if (engine) engine->rewind().recordCall(std::move(step));
  };
  // The key tells whether Play was pressed before. The first press stores it and starts the GBU57
  // tutorial; a press that finds it selects the bomb instead, once per program run because the
  // flag is static.
  if (store.hasKey(SaveManager::GBU57_TUTORIAL)) {
    if (!selectGbuBombInFirstTime) {
      selectGbuBombInFirstTime = true;
      keep([] {
        if (auto* bar = expectInstance<TagSkillManager>("MenuPanelManager", "TagSkillManager")) bar->SelectGbuBomb();
      });
    }
  } else {
    // Stored even if there is no tutorial panel, so the next Play takes the other branch in any
    // case.
    store.setInt(SaveManager::GBU57_TUTORIAL, 1);
    if (Node* panel = startTutorialPanel.get()) keep([panel = engine::Ref<Node>(panel)] {
        if (panel) GBU57Tutorial(panel.get());
      });
  }
  playButtonSound();
  engine::Engine* e = engine;
  QVRFramework::AdsMgr* ads = expectInstance<QVRFramework::AdsMgr>("MenuPanelManager", "AdsMgr");
  // The banner is requested after the map load and the recorded steps, and only with a network;
  // play does not depend on it.
  if (e && e->hasNetwork() && ads)
    ads->ShowAds(QVRFramework::AdsNetwork::Mediation, QVRFramework::AdsType::Banner,
                 QVRFramework::AdditionAdsType::General);
}

void MenuPanelManager::OnButtonExit() {
  playButtonSound();
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->quit();
}

bool MenuPanelManager::IsMenuShown() const { return shown(MenuScreen); }

// ---------------------------------------------------------------- rating

void MenuPanelManager::OnButtonOpenRatePanel() {
  setShown(RateUsPanel, true);
  playButtonSound();
}

void MenuPanelManager::OnButtonCloseRatePanel() {
  setShown(RateUsPanel, false);
  playButtonSound();
}

void MenuPanelManager::OnButtonRate() {
  setShown(RateUsPanel, false);
  OnButtonRating();
  playButtonSound();
}

void MenuPanelManager::OnButtonRating() {
  if (engine::Engine* e = engine::Engine::currentOrNull())
    e->openAddress(rateStoreAddress);
  else
    engine::logInfo("MenuPanelManager: no engine to open %s", rateStoreAddress.c_str());
}

void MenuPanelManager::OnButtonStar(int index) {
  // All stars go dark first, then those up to the index are lit: index 2 lights stars 0, 1 and 2,
  // so a lower choice also takes back a higher one. The second bound covers an index beyond the
  // list, and a negative one lights none.
  for (auto& lit : starLights_) setShown(lit, false);
  for (int i = 0; i <= index && i < static_cast<int>(starLights_.size()); ++i) setShown(starLights_[i], true);
  playButtonSound();
}

bool MenuPanelManager::IsRatePanelShown() const { return shown(RateUsPanel); }

std::vector<bool> MenuPanelManager::LitStars() const {
  std::vector<bool> out;
  // Uses the star's own active state, so the answer stays the same while the rating panel is
  // hidden.
  for (const auto& lit : starLights_) out.push_back(lit && lit->activeSelf());
  return out;
}

// ---------------------------------------------------------------- settings

void MenuPanelManager::OpenSettingPanel() {
  setShown(SettingPanel, true);
  // Reads the store again on each opening, which drops switch changes that were not saved.
  SetSettingStatus();
  playButtonSound();
}

void MenuPanelManager::OnButtonCloseSetting() {
  const float stored = gameSettings().getFloat(SaveManager::ui_Scale) / 100.0f;
  // The slider is set without notifying, so UIScaleChanger is called by hand to bring the held
  // value, the text and the menu nodes back to the stored scale.
  if (UIScaleSlider) UIScaleSlider->setValue(stored, false);
  UIScaleChanger(stored);
  setShown(SettingPanel, false);
  playButtonSound();
}

void MenuPanelManager::OnButtonSave() {
  playButtonSound();
  // A second press during the wait starts the routine over, so the saving picture stays for a full
  // second after the last press.
  stopRoutine(saveRoutine_);
  saveRoutine_ = startRoutine(SaveSettingRoutine());
}

engine::Routine MenuPanelManager::SaveSettingRoutine() {
  saving_ = true;
  setShown(SavingProcessImage, true);
  engine::SettingsStore& store = gameSettings();
  store.setFloat(SaveManager::effect_Volume, effectVolumeValue_);
  store.setFloat(SaveManager::button_Volume, buttonVolumeValue_);
  // Raised only after both volumes are stored, because the listeners read them back from there.
  onSaveSettingAudioAction.invoke();
  store.setFloat(SaveManager::ui_Scale, uiScaleValue_);
  store.setInt(SaveManager::effect_IsOn, effectIsOn ? 1 : 0);
  store.setInt(SaveManager::fire_IsOn, fireIsOn ? 1 : 0);
  // The in-game controls take the new scale here and not while the slider moves, so a scale that
  // is never saved does not reach them.
  SetUIScaleInGame();
  // Everything is already stored; the second only keeps the saving picture visible. It is counted
  // in real time, and saving_ stays true until the panel is hidden.
  co_await engine::waitRealtime(1.0);
  setShown(SettingPanel, false);
  setShown(SavingProcessImage, false);
  saving_ = false;
}

void MenuPanelManager::OnButtonAudio() {
  setShown(AudioPanel, true);
  setShown(VideoPanel, false);
  playButtonSound();
}

void MenuPanelManager::OnButtonVideo() {
  setShown(AudioPanel, false);
  setShown(VideoPanel, true);
  playButtonSound();
}

bool MenuPanelManager::IsSettingPanelShown() const { return shown(SettingPanel); }

bool MenuPanelManager::CloseTopPanel() {
  if (IsSettingPanelShown()) {
    // During a save the call does nothing but still returns true, so the caller treats the key as
    // used and the running routine closes the panel itself.
    if (!saving_) OnButtonCloseSetting();
    return true;
  }
  if (IsRatePanelShown()) {
    OnButtonCloseRatePanel();
    return true;
  }
  return false;
}

void MenuPanelManager::SetSettingStatus() {
  const engine::SettingsStore& store = gameSettings();
  uiScaleValue_ = store.getFloat(SaveManager::ui_Scale);
  if (UIScaleSlider) UIScaleSlider->setValue(uiScaleValue_ / 100.0f, false);
  if (UIScaleText) UIScaleText->setText(WholeNumberText(uiScaleValue_));
  // Only a stored 1 means on; any other number switches the flag off.
  effectIsOn = store.getInt(SaveManager::effect_IsOn) == 1;
  if (EffectToggle) EffectToggle->setIsOn(effectIsOn, false);
  fireIsOn = store.getInt(SaveManager::fire_IsOn) == 1;
  if (FireToggle) FireToggle->setIsOn(fireIsOn, false);
}

// A slider at 0.6 gives a held value of 60. Only the held value and AudioSettings change here; the
// store waits for Save.
void MenuPanelManager::EffectValueChanger(float slider) {
  SetEffectVolumeValue(slider * 100.0f);
  if (EffectVolumeText) EffectVolumeText->setText(WholeNumberText(effectVolumeValue_));
}

void MenuPanelManager::ButtonValueChanger(float slider) {
  SetButtonVolumeValue(slider * 100.0f);
  if (ButtonVolumeText) ButtonVolumeText->setText(WholeNumberText(buttonVolumeValue_));
}

// Updates the held value and rescales the menu nodes. A slider at 0.5 gives 50 and a factor of
// about 0.996.
void MenuPanelManager::UIScaleChanger(float slider) {
  uiScaleValue_ = slider * 100.0f;
  if (UIScaleText) UIScaleText->setText(WholeNumberText(uiScaleValue_));
  const float s = UIScaleFactor(uiScaleValue_);
  for (auto& n : UIAffectedByScaleInMenu)
    if (Node* node = n.get()) node->setLocalScale(s);
}

void MenuPanelManager::SetUIScaleInGame() {
  const float s = UIScaleFactor(uiScaleValue_);
  for (auto& n : UIAffectedByScaleInGame)
    if (Node* node = n.get()) node->setLocalScale(FitReferenceWidth(node, s));
  // Scales from the remembered size, not the current one, so repeated calls do not add up: a cell
  // of 100 at factor 1.4 is 140 after every save.
  for (auto& g : UIGroupAffectedByScaleInGame)
    if (engine::GridLayout* grid = g.grid.get()) grid->setCellSize(g.cellSize * s);
}

KESTRUNE_COMPONENT(MenuPanelManager, "MenuPanelManager",
                   f.add<bool>("disableOnStart", &MenuPanelManager::disableOnStart));

}  // namespace Dovrel::Kestrune
