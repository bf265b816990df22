/*
 * Keeps a pause flag and a speed index and pushes them to the engine's time scale, the audio
 * device and the HUD. Clicks and keys change the two fields through SetPaused and SetSpeedIndex,
 * which call Apply and ShowState at once; the update repeats both calls, so a scale changed
 * elsewhere is put right on a later frame. InControl decides whether the time scale may be
 * written: while the menu, the editor or a focus pause holds the world, the choice is kept here
 * and applied afterwards.
 */
#include "game/ui/TimeControl.h"

#include <SDL_keycode.h>

#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/HelperFuction.h"
#include "game/map/SetBlockManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIManager.h"

namespace Dovrel::Kestrune {

using engine::Node;

namespace {

// The speed buttons' colours: the chosen one lit.
constexpr engine::Color kSelected{0.93f, 0.50f, 0.13f, 1}, kIdle{0.17f, 0.21f, 0.29f, 1};

void setShown(const engine::Ref<Node>& n, bool on) {
  if (n && n->activeSelf() != on) n->setActive(on);
}

}  // namespace

void TimeControl::InitOnAwakeFuction() {
  Node* root = node();
  group_ = HelperFuction::FindFirstChildWithName(root, "TimeControlGroup");
  pauseIcon_ = HelperFuction::FindFirstChildWithName(root, "PauseIcon");
  playIcon_ = HelperFuction::FindFirstChildWithName(root, "PlayIcon");
  speedMenu_ = HelperFuction::FindFirstChildWithName(root, "TimeSpeedMenu");
  if (Node* speed = HelperFuction::FindFirstChildWithName(root, "TimeSpeedButton"))
    speedText_ = speed->getComponentInChildren<engine::Text>();

  engine::Ref<TimeControl> self(this);
  // Gives back the button, or null after a warning, so that the speed buttons can be stored for
  // colouring; the other calls ignore the result.
  auto bind = [&](const char* name, auto handler) {
    Node* n = HelperFuction::FindFirstChildWithName(root, name);
    auto* button = n ? n->getComponent<engine::Button>() : nullptr;
    if (!button) {
      engine::logWarn("TimeControl: no button \"%s\"", name);
      return button;
    }
    button->addListener([self, handler] {
      if (self) handler(*self.get());
    });
    return button;
  };
  bind("TimePauseButton", [](TimeControl& t) { t.OnButtonPause(); });
  bind("TimeSpeedButton", [](TimeControl& t) { t.OnButtonSpeedMenu(); });
  bind("TimeStepButton", [](TimeControl& t) { t.OnButtonStep(); });
  static constexpr const char* kSpeedButtons[] = {"TimeSpeed0", "TimeSpeed1", "TimeSpeed2", "TimeSpeed3"};
  // The index is captured by value, so each handler keeps its own place in SPEEDS: "TimeSpeed1"
  // picks 0.5x.
  for (int i = 0; i < 4; ++i)
    speedButtons_[i] = engine::Ref<engine::Button>(bind(kSpeedButtons[i], [i](TimeControl& t) { t.OnButtonSpeed(i); }));
  setShown(speedMenu_, false);
  ShowState();
}

bool TimeControl::IsSpeedMenuShown() const { return speedMenu_ && speedMenu_->activeInHierarchy(); }

void TimeControl::SetPaused(bool on) {
  paused_ = on;
  Apply();
  ShowState();
}

void TimeControl::SetSpeedIndex(int i) {
  // A rejected index leaves the present speed as it is; Speed() indexes SPEEDS unchecked and
  // relies on this.
  if (i < 0 || i >= static_cast<int>(SPEEDS.size())) return;
  speedIndex_ = i;
  Apply();
  ShowState();
}

void TimeControl::StepOnce() {
  if (paused_ && InControl()) engine::time().stepOnce();
}

void TimeControl::OnButtonSpeedMenu() { setShown(speedMenu_, !IsSpeedMenuShown()); }

void TimeControl::OnButtonSpeed(int i) {
  SetSpeedIndex(i);
  setShown(speedMenu_, false);
}

bool TimeControl::InControl() const {
  const MenuPanelManager* menu = MenuPanelManager::instance.get();
  const SetBlockManager* editor = SetBlockManager::instance.get();
  const UIManager* ui = UIManager::instance.get();
  return !(menu && menu->IsMenuShown()) && !(editor && editor->isOpen()) && !(ui && ui->IsAppPaused());
}

void TimeControl::ReadKeys() {
  const engine::Input& in = engine::Input::current();
  if (in.typing()) return;  // the keys are a text field's
  if (in.keyPressedThisFrame(SDLK_SPACE)) TogglePause();
  static constexpr SDL_Keycode kSpeedKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4};
  for (int i = 0; i < 4; ++i)
    if (in.keyPressedThisFrame(kSpeedKeys[i])) SetSpeedIndex(i);
  if (in.keyPressedThisFrame(SDLK_PERIOD)) StepOnce();
}

void TimeControl::Apply() {
  if (engine::AudioDevice* audio = engine::AudioDevice::current()) {
    // Outside InControl the sounds are released and set to speed 1, even if this clock is paused.
    audio->setPaused(paused_ && InControl());
    audio->setWorldSpeed(InControl() ? Speed() : 1.f);
  }
  // Whoever holds the world owns the scale; writing it here would undo the 0 set by
  // UIManager::onPause.
  if (!InControl()) return;
  // A pause does not lose the speed: at index 3 the scale goes from 2 to 0 and returns to 2 on
  // resume.
  const float scale = paused_ ? 0.f : Speed();
  if (engine::time().timeScale() != scale) engine::time().setTimeScale(scale);
}

void TimeControl::ShowState() {
  setShown(pauseIcon_, !paused_);
  setShown(playIcon_, paused_);
  if (speedText_) {
    char label[16];
    std::snprintf(label, sizeof label, "%gx", Speed());
    speedText_->setText(label);
  }
  for (int i = 0; i < 4; ++i)
    if (speedButtons_[i]) speedButtons_[i]->color = i == speedIndex_ ? kSelected : kIdle;
  const UIManager* ui = UIManager::instance.get();
  setShown(group_, !(ui && ui->IsUIHidden()));
}

void TimeControl::onUpdate() {
  // A map load or the way home runs behind the cover at normal speed.
  if (const ChangerSceneImage* cover = ChangerSceneImage::instance.get(); cover && cover->IsCovering()) {
    // Set directly, since Apply and ShowState follow below. Index 2 is 1x in SPEEDS, and this
    // branch does not read the keys, so they cannot change the speed behind the cover.
    paused_ = false;
    speedIndex_ = 2;
    setShown(speedMenu_, false);
  } else if (InControl()) {
    ReadKeys();
  }
  Apply();  // puts the scale back after the editor or a focus pause let go of the world
  ShowState();
}

void TimeControl::onDestroy() {
  // With no pause and index 2 the scale is left as it is; the sound device is reset in either
  // case.
  if (paused_ || speedIndex_ != 2) engine::time().setTimeScale(1);  // the scene's next clock starts normal
  if (engine::AudioDevice* audio = engine::AudioDevice::current()) {
    audio->setPaused(false);
    audio->setWorldSpeed(1);
  }
}

KESTRUNE_COMPONENT(TimeControl, "TimeControl");

}  // namespace Dovrel::Kestrune
