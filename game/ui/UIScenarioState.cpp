/*
 * Reports the state of the interface as one JSON object, and opens or closes the block editor by
 * way of its button. UIStateDump reads the live singletons and changes none of them; a part whose
 * singleton does not exist is left out or reported as false. PressEditorButton checks that the
 * button can be seen and reached before it presses it.
 */
#include "game/ui/UIScenarioState.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"
#include "game/map/SetBlockManager.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/TimeControl.h"
#include "game/ui/UIManager.h"

namespace Dovrel::Kestrune {

using nlohmann::json;

namespace {

// Puts the value the menu reports next to what the controls show, so a disagreement is visible;
// "slider" and "text" are left out when their control does not exist.
json sliderState(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& text, float value) {
  json out = {{"value", value}};
  if (slider) out["slider"] = slider->value();
  if (text) out["text"] = text->text;
  return out;
}

bool shown(const engine::Ref<engine::Node>& n) { return n && n->activeInHierarchy(); }

}  // namespace

json UIStateDump() {
  json out;
  out["timeScale"] = engine::time().timeScale();
  if (const TimeControl* clock = TimeControl::instance.get())
    out["timeControl"] = {{"paused", clock->IsPaused()}, {"speed", clock->Speed()},
                          {"speedMenu", clock->IsSpeedMenuShown()}};
  out["mapSelect"] = gameSettings().getInt(SaveManager::map_Select);
  out["effectIsOn"] = MenuPanelManager::effectIsOn;
  out["fireIsOn"] = MenuPanelManager::fireIsOn;
  if (MenuPanelManager* menu = MenuPanelManager::instance.get()) {
    json m;
    m["shown"] = menu->IsMenuShown();
    m["settingPanel"] = menu->IsSettingPanelShown();
    // Video wins if both panels are active; an empty string means neither is.
    m["settingPage"] = shown(menu->VideoPanel) ? "video" : shown(menu->AudioPanel) ? "audio" : "";
    m["saving"] = menu->IsSaving();
    m["ratePanel"] = menu->IsRatePanelShown();
    m["litStars"] = menu->LitStars();
    m["effectVolume"] = sliderState(menu->EffectVolumeSlider, menu->EffectVolumeText, menu->EffectVolumeValue());
    m["buttonVolume"] = sliderState(menu->ButtonVolumeSlider, menu->ButtonVolumeText, menu->ButtonVolumeValue());
    json scale = sliderState(menu->UIScaleSlider, menu->UIScaleText, menu->UIScaleValue());
    scale["factor"] = MenuPanelManager::UIScaleFactor(menu->UIScaleValue());
    m["uiScale"] = scale;
    engine::Node* preview = menu->MapPreviewParent.get();
    // The first child of the preview parent names the preview; no parent or no child gives an
    // empty string.
    m["mapPreview"] = preview && preview->childCount() > 0 ? preview->child(0)->name() : "";
    out["menu"] = m;
  }
  if (UIManager* ui = UIManager::instance.get()) {
    out["hud"] = {{"shown", shown(ui->mainUIInGame)},
                  {"uiHidden", ui->IsUIHidden()},
                  {"changerMapPanel", ui->IsChangerMapPanelShown()},
                  {"interPopup", shown(ui->warringShowInterPopup)}};
  }
  // Unlike "menu" and "hud", the editor and cover keys are written in either case: false when the
  // singleton does not exist.
  SetBlockManager* editor = SetBlockManager::instance.get();
  out["editorOpen"] = editor && editor->isOpen();
  ChangerSceneImage* cover = ChangerSceneImage::instance.get();
  out["coverShown"] = cover && cover->IsCovering();
  return out;
}

// Returns an empty string once the press went through, otherwise the reason it did not. The checks
// go from existence to visibility to what lies on top, so the text names the first obstacle.
std::string PressEditorButton(bool open) {
  const char* name = open ? "setUpBlockButton" : "closeSetBlockButton";
  engine::Scene* scene = engine::Scene::currentOrNull();
  engine::Node* n = scene ? scene->find(name) : nullptr;
  if (!n) return std::string("no node \"") + name + "\"";
  if (!n->activeInHierarchy()) return std::string("\"") + name + "\" is hidden";
  // The press lands on whatever is under the button's centre (a hint's overlay, a popup).
  const engine::Node* top = engine::UiSystem::current().hitTest(engine::UiSystem::centreOf(n));
  // A hit on something inside the button, such as its label, or on an ancestor of it does not
  // count as covering; an unrelated node does. With no hit at all the decision is left to
  // pressControl.
  if (top && !n->isDescendantOf(top) && !top->isDescendantOf(n))
    return std::string("\"") + name + "\" is covered by \"" + top->name() + "\"";
  if (!engine::UiSystem::current().pressControl(n)) return std::string("\"") + name + "\" cannot be pressed";
  return "";
}

}  // namespace Dovrel::Kestrune
