/*
 * Sends undo requests from the keyboard and the HUD button to the engine's Rewind and shows on the
 * button whether an undo is possible. Awake finds the button and its icon and binds the click;
 * from then on the update reads the key first and then redraws the button from what Rewind
 * reports. Nothing about undo is remembered here, so the button follows Rewind from frame to
 * frame.
 */
#include "game/ui/RewindControl.h"

#include <SDL_keycode.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/replay/Rewind.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/HelperFuction.h"
#include "game/map/SetBlockManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIManager.h"

namespace Dovrel::Kestrune {

using engine::Node;

namespace {

constexpr float kIconShown = 1.0f, kIconGreyed = 0.3f;

// Looked up at each use instead of being stored; null without an engine, which callers must test.
engine::Rewind* rewind() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? &e->rewind() : nullptr;
}

}  // namespace

void RewindControl::InitOnAwakeFuction() {
  Node* n = HelperFuction::FindFirstChildWithName(node(), "UndoButton");
  auto* button = n ? n->getComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::logWarn("RewindControl: no button \"UndoButton\"");
    // Undo by key still works after this return: onUpdate goes on running, and ShowState skips the
    // empty button and icon.
    return;
  }
  button_ = engine::Ref<engine::Button>(button);
  if (Node* icon = HelperFuction::FindFirstChildWithName(n, "Icon")) icon_ = engine::Ref<engine::Image>(icon->getComponent<engine::Image>());
  engine::Ref<RewindControl> self(this);
  button->addListener([self] {
    if (self) self->OnButtonUndo();
  });
  ShowState();
}

bool RewindControl::Undo() {
  engine::Rewind* r = rewind();
  return r && r->requestUndo();
}

// Gates the key alone; a click on the button goes straight to Undo. A manager that does not exist
// counts as closed.
bool RewindControl::InControl() const {
  const MenuPanelManager* menu = MenuPanelManager::instance.get();
  const SetBlockManager* editor = SetBlockManager::instance.get();
  return !(menu && menu->IsMenuShown()) && !(editor && editor->isOpen());
}

void RewindControl::onUpdate() {
  const engine::Input& in = engine::Input::current();
  const bool ctrl = in.keyDown(SDLK_LCTRL) || in.keyDown(SDLK_RCTRL);
  if (ctrl && in.keyPressedThisFrame(SDLK_z) && !in.typing() && InControl()) Undo();
  ShowState();
}

void RewindControl::ShowState() {
  engine::Rewind* r = rewind();
  const bool can = r && r->canUndo();
  if (engine::Button* b = button_.get()) b->interactable = can;
  if (engine::Image* icon = icon_.get()) icon->color.a = can ? kIconShown : kIconGreyed;
  const UIManager* ui = UIManager::instance.get();
  if (engine::Button* b = button_.get()) {
    const bool shown = !(ui && ui->IsUIHidden());
    // The button's node is switched, not this component's, so onUpdate keeps running and can bring
    // the button back.
    if (b->node()->activeSelf() != shown) b->node()->setActive(shown);
  }
}

// JSON null without an engine; with one, buttonInteractable is false when no button was bound.
nlohmann::json RewindControl::DumpState() {
  engine::Rewind* r = rewind();
  if (!r) return nullptr;
  nlohmann::json uses = nlohmann::json::array();
  for (const engine::Rewind::Use& u : r->uses()) uses.push_back({{"skill", u.name}, {"frame", u.frame}});
  return {{"uses", uses},
          {"checkpointFrame", r->checkpointFrame()},
          {"keeping", r->keeping()},
          {"rewinding", r->busy()},
          {"progress", r->progress()},
          {"framesKept", r->framesKept()},
          {"eventsKept", r->eventsKept()},
          {"memoryBytes", r->memoryBytes()},
          {"buttonInteractable", instance && instance->button_ && instance->button_->interactable}};
}

KESTRUNE_COMPONENT(RewindControl, "RewindControl");

}  // namespace Dovrel::Kestrune
