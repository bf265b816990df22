#include "game/map/SetBlockManager.h"

#include <limits>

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
      if (self) self->OnButtonClose();
    });
  else
    engine::logWarn("SetBlockManager: no button \"closeSetBlockButton\" under %s", node()->name().c_str());
  mainUIInGame = HelperFuction::FindFirstChildWithName(HelperFuction::GetBigestParent(node()), "mainUIInGame");
}

void SetBlockManager::InitOnStartFuction() {}

void SetBlockManager::onEnable() { engine::time().setTimeScale(0); }

void SetBlockManager::onDisable() {
  Release();
  engine::time().setTimeScale(1);
}

bool SetBlockManager::isOpen() const { return node() && node()->activeInHierarchy(); }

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
  holderLife_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(block));
  if (block) block->IOnSelecting();
}

void SetBlockManager::Release() {
  if (IClickableToMoveBlock* held = blockHolder()) held->IOnEndSelecting();
  holder_ = nullptr;
  holderLife_.reset();
}

void SetBlockManager::onUpdate() {
  const engine::Input& input = engine::Input::current();
  if (input.touchCount() != 1) return;
  touch = input.touch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      ignoringTouch_ = touch.beganOverUi;
      if (ignoringTouch_) return;
      Release();
      Node* picked = GetObjectInClick(ToWorld(touch.position));
      Hold(picked ? picked->getComponent<IClickableToMoveBlock>() : nullptr);
      lastTouchPosInWorld = ToWorld(touch.position);
      break;
    }
    case engine::TouchPhase::Moved:
      if (ignoringTouch_) return;
      currenTouchPosInWorld = ToWorld(touch.position);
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

KESTRUNE_COMPONENT(SetBlockManager, "SetBlockManager",
                   f.add<bool>("disableOnStart", &SetBlockManager::disableOnStart));

}  // namespace Dovrel::Kestrune
