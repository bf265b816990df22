/*
 * Runs the in-game block editor: one touch either drags an existing block or works with the
 * palette, placing the picked entry or removing an object. Each update handles the rotate key
 * first, then sends the touch to the palette path when an entry is picked or the remove tool is
 * on, and otherwise to dragging. The two paths share the flag that ignores touches begun over the
 * UI. Enabling stops game time; disabling lets go of the held block, drops the preview and
 * restarts time.
 */
#include "game/map/SetBlockManager.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/BlockPalette.h"
#include "game/skills/SkillManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void SetBlockManager::InitOnAwakeFuction() {
  clickMoveLayer = TagAndLayerHolder::GetClickToMoveLayer();
  engine::Ref<SetBlockManager> self(this);
  Node* close = HelperFuction::FindFirstChildWithName(node(), "closeSetBlockButton");
  auto* button = close ? close->getComponent<engine::Button>() : nullptr;
  if (button)
    button->addListener([self] {
      // The captured Ref is tested so that a click after this component is gone does nothing.
      if (self) self->OnButtonClose();
    });
  else
    engine::logWarn("SetBlockManager: no button \"closeSetBlockButton\" under %s", node()->name().c_str());
  mainUIInGame = HelperFuction::FindFirstChildWithName(HelperFuction::GetBigestParent(node()), "mainUIInGame");
}

void SetBlockManager::InitOnStartFuction() {}

void SetBlockManager::onEnable() { engine::time().setTimeScale(0); }

// Closing in the middle of a drag still ends the block's selection. The time scale is set to 1,
// whatever it was before opening.
void SetBlockManager::onDisable() {
  Release();
  HideGhost();
  engine::time().setTimeScale(1);
}

bool SetBlockManager::isOpen() const { return node() && node()->activeInHierarchy(); }

// The interface pointer alone cannot tell whether the block still exists, so it is handed out only
// while the Ref to the same object is live.
IClickableToMoveBlock* SetBlockManager::blockHolder() const { return holderLife_ ? holder_ : nullptr; }

void SetBlockManager::OnButtonClose() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayButtonAudio();
  node()->setActive(false);
  if (Node* ui = mainUIInGame.get()) ui->setActive(true);
  if (auto* skills = expectInstance<SkillManager>("SetBlockManager", "SkillManager")) skills->node()->setActive(true);
}

Node* SetBlockManager::GetObjectInClick(Vec2 pos) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return nullptr;
  const auto& found = world->overlapCircleAll(pos, CLICK_RADIUS, clickMoveLayer);
  Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Collider* collider : found) {
    Node* n = collider->node();
    float d = Vec2::distance(n->position2(), pos);
    // Nearest is measured to the node's position, not to the collider's edge. With candidates at
    // 0.4 and then 0.3 the second wins; on a tie the first found stays.
    if (d < bestDistance && n->getComponent<IClickableToMoveBlock>()) {
      bestDistance = d;
      best = n;
    }
  }
  return best;
}

Vec2 SetBlockManager::ToWorld(Vec2 screen) { return CameraManager::ScreenToWorld(screen); }

void SetBlockManager::Hold(IClickableToMoveBlock* block) {
  holder_ = block;
  // The interface is cast across to Component because the Ref needs that type. A null block gives
  // a null Ref, which simply leaves nothing held.
  holderLife_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(block));
  if (block) block->IOnSelecting();
}

void SetBlockManager::Release() {
  if (IClickableToMoveBlock* held = blockHolder()) held->IOnEndSelecting();
  holder_ = nullptr;
  holderLife_.reset();
}

// ---- palette ----

bool SetBlockManager::Pick(const std::string& entry) {
  // An empty entry clears the choice; an unknown one returns early, leaving the current pick, tool
  // and preview as they were.
  if (!entry.empty() && !BlockPalette::Find(entry)) {
    engine::logWarn("SetBlockManager: no palette entry \"%s\"", entry.c_str());
    return false;
  }
  picked_ = entry;
  // A picked entry and the remove tool exclude each other. SetRemoveTool(true) comes through here
  // with an empty entry, which skips this line and so keeps its flag.
  if (!entry.empty()) removeTool_ = false;
  HideGhost();
  return true;
}

void SetBlockManager::Rotate(float degrees) {
  rotation_ = std::fmod(rotation_ + degrees, 360.0f);
  // fmod keeps the sign: from 10, a turn of -30 gives -20, which becomes 340. The angle thus stays
  // non-negative.
  if (rotation_ < 0) rotation_ += 360;
  if (Node* ghost = ghost_.get()) ghost->setRotation(rotation_);
}

void SetBlockManager::SetRemoveTool(bool on) {
  removeTool_ = on;
  if (on) Pick("");
}

Node* SetBlockManager::PlaceAt(Vec2 world) {
  const PaletteEntry* entry = BlockPalette::Find(picked_);
  if (!entry) return nullptr;
  // Uses the same snapping and angle as ShowGhost, so the block lands where the preview stood.
  Node* placed = BlockPalette::Place(*entry, BlockPalette::Snap(world), rotation_);
  if (placed) ++placedCount_;
  return placed;
}

bool SetBlockManager::RemoveAt(Vec2 world) {
  Node* object = BlockPalette::ObjectAt(world, CLICK_RADIUS);
  if (!object) return false;
  BlockPalette::Remove(object);
  ++removedCount_;
  return true;
}

void SetBlockManager::ShowGhost(Vec2 world) {
  const PaletteEntry* entry = BlockPalette::Find(picked_);
  if (!entry) return;
  // Rebuilds the preview only when it is gone or belongs to another entry; otherwise the existing
  // node is just moved and turned.
  if (!ghost_ || ghostOf_ != picked_) {
    HideGhost();
    ghost_ = BlockPalette::BuildGhost(*entry, *node()->scene(), {1, 1, 1, 0.55f});
    ghostOf_ = picked_;
  }
  if (Node* ghost = ghost_.get()) {
    ghost->setPosition(BlockPalette::Snap(world));
    ghost->setRotation(rotation_);
  }
}

void SetBlockManager::HideGhost() {
  if (Node* ghost = ghost_.get()) ghost->destroy();
  ghost_.reset();
  ghostOf_.clear();
}

void SetBlockManager::UpdateKeys() {
  const engine::Input& input = engine::Input::current();
  if (input.typing() || !input.keyPressedThisFrame(SDLK_r)) return;
  const bool shift = input.keyDown(SDLK_LSHIFT) || input.keyDown(SDLK_RSHIFT);
  Rotate(shift ? FINE_ROTATE_STEP : ROTATE_STEP);
}

nlohmann::json SetBlockManager::PaletteDump() const {
  nlohmann::json ghost = nullptr;
  if (const Node* g = ghost_.get()) ghost = {{"x", g->position2().x}, {"y", g->position2().y}, {"rot", g->rotation()}};
  return {{"open", isOpen()},     {"picked", picked_},         {"rotation", rotation_},
          {"removeTool", removeTool_}, {"placed", placedCount_}, {"removed", removedCount_},
          {"ghost", ghost}};
}

// ---- touches ----

void SetBlockManager::onUpdate() {
  UpdateKeys();
  const engine::Input& input = engine::Input::current();
  // With no finger or several, the frame is skipped, so a held block stays held and a drag pauses.
  if (input.touchCount() != 1) return;
  touch = input.touch(0);
  if (!picked_.empty() || removeTool_) {
    UpdatePaletteTouch();
    return;
  }
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      // Decided once at the start and kept for the whole touch, so a press begun on a button
      // cannot drag a block after sliding off it.
      ignoringTouch_ = touch.beganOverUi;
      if (ignoringTouch_) return;
      // Ends a hold left over from a touch whose end was not handled, such as a cancelled one.
      Release();
      Node* picked = GetObjectInClick(ToWorld(touch.position));
      Hold(picked ? picked->getComponent<IClickableToMoveBlock>() : nullptr);
      lastTouchPosInWorld = ToWorld(touch.position);
      break;
    }
    case engine::TouchPhase::Moved:
      if (ignoringTouch_) return;
      currenTouchPosInWorld = ToWorld(touch.position);
      // Passes the step since the last handled move, not the total: x going 2, 2.5, 3 yields 0.5
      // twice. The last position must therefore be updated afterwards.
      if (IClickableToMoveBlock* held = blockHolder()) held->IOnDraging(currenTouchPosInWorld - lastTouchPosInWorld);
      lastTouchPosInWorld = currenTouchPosInWorld;
      break;
    case engine::TouchPhase::Ended:
      if (ignoringTouch_) return;
      Release();
      break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Cancelled:
      break;
  }
}

void SetBlockManager::UpdatePaletteTouch() {
  const Vec2 at = ToWorld(touch.position);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      ignoringTouch_ = touch.beganOverUi;
      if (ignoringTouch_) return;
      Release();
      if (removeTool_)
        RemoveAt(at);
      else
        ShowGhost(at);
      break;
    case engine::TouchPhase::Moved:
    // A resting finger also refreshes the preview, so one hidden by a new Pick during the touch is
    // rebuilt without movement.
    case engine::TouchPhase::Stationary:
      if (!ignoringTouch_ && !removeTool_) ShowGhost(at);
      break;
    case engine::TouchPhase::Ended:
      if (ignoringTouch_ || removeTool_) return;
      HideGhost();
      PlaceAt(at);
      break;
    // Unlike Ended, a cancelled touch drops the preview and places nothing.
    case engine::TouchPhase::Cancelled:
      HideGhost();
      break;
  }
}

KESTRUNE_COMPONENT(SetBlockManager, "SetBlockManager",
                   f.add<bool>("disableOnStart", &SetBlockManager::disableOnStart));

}  // namespace Dovrel::Kestrune
