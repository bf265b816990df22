/*
 * Places C4 charges on buildings, keeps a list of them and blows them up as a timed chain. A tap
 * goes through ReleaseSkill to SetTimeBomb, which adds to bombActiving; the trigger button calls
 * TriggerAll, which starts the ActiveAll routine to walk that list and empty it. setFirstBomb
 * marks that the next charge opens a batch and must show the button, and inExplodeChain shuts out
 * taps and further triggers while the chain runs.
 */
#include "game/skills/military/C4Manager.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/replay/Rewind.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/military/C4Bomb.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using nlohmann::json;

namespace {

// Null when there is no scene, node or button; the callers then work without that button.
engine::Button* FindButton(const char* name) {
  engine::Scene* scene = engine::Scene::currentOrNull();
  Node* n = scene ? scene->find(name) : nullptr;
  return n ? n->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void C4Manager::InitInAwake() { layerCanMountBomb = TagAndLayerHolder::GetC4CanSetLayers(); }

void C4Manager::InitInStart() {
  SkillManagerBase::InitInStart();
  C4SkillButton = FindButton("C4SkillButton");
  TriggerC4Button = FindButton("TriggerC4Button");
  if (engine::Button* trigger = TriggerC4Button.get()) {
    trigger->addListener([this] {
      TriggerAll();
      HideTriggerButton();
    });
  }
}

void C4Manager::ActiveSkill() {
  ShowFirstUseTutorial(SkillID::C4);
  SkillManagerBase::ActiveSkill();
}

void C4Manager::ReleaseSkill() {
  // ActiveAll works on a copy and clears bombActiving at its end, so a charge placed by a tap in
  // between would drop off the list without being fired.
  if (inExplodeChain) return;
  SetTimeBomb(HelperFuction::GetMousePosInWorld());
}

C4Bomb* C4Manager::SetTimeBomb(Vec2 pos) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world || !PoolManager::instance) return nullptr;
  world->overlapCircleAll(pos, MOUNT_RADIUS, layerCanMountBomb, true, hits_);
  // A hit on the mount layers is enough to place a charge, but only a collider whose own node has
  // a BlockBase can become its parent. The first such hit in query order wins, which need not be
  // the nearest. With no block among the hits the charge stays under the pool's holder.
  if (hits_.empty()) return nullptr;
  Node* mount = nullptr;
  for (engine::Collider* c : hits_)
    if (c->node()->getComponent<BlockBase>()) {
      mount = c->node();
      break;
    }

  PoolManager& pools = *PoolManager::instance;
  Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::TimeBomb));
  C4Bomb* bomb = n ? n->getComponent<C4Bomb>() : nullptr;
  if (!bomb) {
    if (n) PoolManager::Despawn(n, true);
    return nullptr;
  }
  // A charge from the pool may still carry the scale and rotation of its last use.
  n->setLocalScale(engine::Vec3(1, 1, 1));
  n->setRotation(0);
  n->setPosition(engine::Vec3(pos, 0));
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  if (mount) n->setParent(mount);

  // A charge taken from the pool again (after a map reset) is listed once, at its new place.
  std::erase_if(bombActiving, [bomb](const engine::Ref<C4Bomb>& r) { return !r || r.get() == bomb; });
  // With A and B listed, getting A from the pool again gives B, A, which is also the new firing
  // order.
  bombActiving.emplace_back(bomb);

  if (setFirstBomb) {
    setFirstBomb = false;
    if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::TimeBomb, 0);
    ShowTriggerButton();
  }
  return bomb;
}

void C4Manager::ShowTriggerButton() {
  engine::Button* trigger = TriggerC4Button.get();
  if (!trigger) return;
  trigger->node()->setActive(true);
  auto* dst = engine::RectTransform::of(trigger->node());
  auto* src = C4SkillButton ? engine::RectTransform::of(C4SkillButton->node()) : nullptr;
  if (src && dst && C4SkillButton->node()->activeInHierarchy()) {
    dst->setSize(src->size());
    // worldPosition minus worldCenter is the offset of the pivot from the centre, so the two
    // centres meet whatever the pivot is. With the skill button centred at (100, 50) and an offset
    // of (-20, -10), the pivot goes to (80, 40). The size is set first because the offset depends
    // on it.
    dst->setWorldPosition(src->worldCenter() + (dst->worldPosition() - dst->worldCenter()));
  }
}

void C4Manager::HideTriggerButton() {
  if (engine::Button* trigger = TriggerC4Button.get()) trigger->node()->setActive(false);
}

void C4Manager::TriggerAll() {
  if (inExplodeChain || bombActiving.empty()) return;
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->rewind().markUse("C4 trigger");
  // The next charge placed after this opens a new batch: it starts the sound and shows the button
  // again.
  setFirstBomb = true;
  // On the game manager, so that the chain goes on when the skill is switched off.
  engine::Component* owner = GameManager::instance ? static_cast<engine::Component*>(GameManager::instance.get())
                                                   : static_cast<engine::Component*>(this);
  owner->startRoutine(ActiveAll());
  if (AudioManager::instance) AudioManager::instance->StopSound(audioEnum::TimeBomb);
}

engine::Routine C4Manager::ActiveAll() {
  inExplodeChain = true;
  co_await engine::wait(CHAIN_START_DELAY);
  // A copy, because the loop suspends between charges and SetTimeBomb can change bombActiving
  // meanwhile.
  const std::vector<engine::Ref<C4Bomb>> chain = bombActiving;
  for (const engine::Ref<C4Bomb>& ref : chain) {
    C4Bomb* bomb = ref.get();
    Node* n = bomb ? bomb->node() : nullptr;
    // Tested when the charge's turn comes and not up front, since its state can change during the
    // waits. Three live charges go off about 0.1, 0.3 and 0.5 s after the start, plus a frame
    // after each blast.
    if (n && n->activeSelf() && n->activeInHierarchy() && !bomb->isExplode) {
      bomb->Trigger();
      co_await engine::wait(CHAIN_INTERVAL);
      co_await engine::nextFrame();
    } else if (n && n->activeSelf()) {
      // Switched off with the block that held it: back to the pool unexploded.
      bomb->disableThis();
      co_await engine::nextFrame();
    } else {
      // Destroyed, or already back in the pool (a map reset returned it).
      co_await engine::nextFrame();
    }
  }
  bombActiving.clear();
  inExplodeChain = false;
}

void C4Manager::onDisable() {
  SkillManagerBase::onDisable();
  HideTriggerButton();
  setFirstBomb = true;
}

json C4Manager::DumpState() {
  json out = {{"selected", false}, {"inExplodeChain", false}, {"setFirstBomb", true},
              {"triggerShown", false}, {"charges", json::array()}};
  const C4Manager* m = instance.get();
  if (!m) return out;
  out["selected"] = m->isActiveAndEnabled();
  out["inExplodeChain"] = m->inExplodeChain;
  out["setFirstBomb"] = m->setFirstBomb;
  out["triggerShown"] = m->TriggerC4Button && m->TriggerC4Button->node()->activeInHierarchy();
  for (const engine::Ref<C4Bomb>& ref : m->bombActiving) {
    const C4Bomb* bomb = ref.get();
    // A dead reference still gets an entry, so positions in the dump match those in bombActiving.
    if (!bomb) {
      out["charges"].push_back({{"exists", false}});
      continue;
    }
    const Node* n = bomb->node();
    const Node* parent = n->parent();
    const bool onBlock = parent && parent->getComponent<BlockBase>();
    out["charges"].push_back({{"exists", true},
                              {"active", n->activeInHierarchy()},
                              {"exploded", bomb->isExplode},
                              {"pos", json::array({n->position2().x, n->position2().y})},
                              {"mount", onBlock ? parent->name() : ""},
                              {"light", bomb->signalSprite ? json::array({bomb->signalSprite->color.a,
                                                                          bomb->signalSprite->node()->localScale().x})
                                                           : json()}});
  }
  return out;
}

KESTRUNE_SKILL_MANAGER(C4Manager, "C4Manager", SkillID::C4);

}  // namespace Dovrel::Kestrune
