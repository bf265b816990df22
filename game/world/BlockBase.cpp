/*
 * Gives a building block its life cycle: cracking, breaking into pieces, welds to other blocks,
 * vines and handling by the block editor. Contacts and fire lower the health through ObjectBase,
 * after which the crack check may swap the sprite, and Dead leads once to dust, pieces and the
 * block being switched off. Welds are known from both ends, since a block announces itself to its
 * partner on creation. Start-up loads sprite lists and prefabs before the steps that use them, and
 * pooled vines go back to their pool when the block is disabled.
 */
#include "game/world/BlockBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FixedJoint.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/core/GameStatics.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/DataBlock.h"
#include "game/map/ReadFileHelper.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

// ---- creation and start ----

void BlockBase::onCreate() {
  ObjectBase::onCreate();
  // Only this block holds the joint, so the partner is told about it. That lets the partner
  // release the weld later through BreakFixedJointAttachToThis.
  fj2 = node()->getComponent<engine::FixedJoint>();
  if (fj2) {
    if (engine::Body* partner = fj2->connectedBody())
      if (auto* block = partner->node()->getComponent<BlockBase>()) block->BlockAttachDeclare(this);
  }
  breakPartsPos.clear();
  if (Node* holder = HelperFuction::FindFirstChildWithName(node(), "breakHolderPos"))
    for (Node* c : holder->children()) breakPartsPos.emplace_back(c);
  // The flag is inverted: a block whose ID is in the set does make dust when a joint breaks, and
  // one outside it does not.
  dontCreateJointBreakEffect = !DataBlock::BlocksCreateDirtEffectWhenDead.contains(ID);
  vinesHolderPos = HelperFuction::FindFirstChildWithName(node(), "vinesHolderPos");
}

void BlockBase::BlockAttachDeclare(BlockBase* _block) {
  if (!allBlockAttachToThis) allBlockAttachToThis.emplace();
  allBlockAttachToThis->emplace_back(_block);
}

void BlockBase::onStart() {
  ObjectBase::onStart();
  // Goes before InitCrackSprite, which searches the sprite lists loaded here.
  InitData();
  InitBrokenParts();
  InitCrackSprite();
}

void BlockBase::InitData() {
  if (buildingTexture.empty()) buildingTexture = ReadFileHelper::ReadBuildingTexture();
  if (decoratedTexure.empty()) decoratedTexure = ReadFileHelper::ReadDecoratedTexture();
  if (cracksTextureCollection.empty()) cracksTextureCollection = ReadFileHelper::ReadCracksTextureCollection();
  if (PoolManager* pools = PoolManager::instance.get()) {
    if (!vinesEffect) vinesEffect = pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::VinesEffect);
    if (!vinesPrefabs) vinesPrefabs = pools->GetSkillPrefabs(PrefabsSkillName::Vines);
  }
}

void BlockBase::InitBrokenParts() {
  auto real = DataBlock::partsNameInPool.find(ID);
  if (real != DataBlock::partsNameInPool.end()) partsPref = real->second;
  // A block without its own fake pieces uses the real ones for both lists. With no entry in either
  // table nothing is assigned.
  auto fake = DataBlock::fakePartsNameInPool.find(ID);
  if (fake != DataBlock::fakePartsNameInPool.end())
    fakePartsPref = fake->second;
  else if (real != DataBlock::partsNameInPool.end())
    fakePartsPref = real->second;
}

const engine::Sprite* BlockBase::FindCrackedSprite(const std::string& name) {
  for (const auto* set : {&buildingTexture, &decoratedTexure, &cracksTextureCollection})
    for (const engine::Sprite* s : *set)
      if (s && s->name == name) return s;
  return nullptr;
}

void BlockBase::InitCrackSprite() {
  auto it = DataBlock::buildingCrackedSpriteName.find(ID);
  const engine::Sprite* found = it != DataBlock::buildingCrackedSpriteName.end() ? FindCrackedSprite(it->second) : nullptr;
  if (found)
    SetCrackedSprite(found);
  else
    engine::logError("not have sprite %s", node()->name().c_str());
}

// ---- enable / disable ----

void BlockBase::onEnable() {
  ObjectBase::onEnable();
  // Both flags are cleared on each enabling, so a block used again can scatter pieces and grow
  // vines once more.
  dontCreatePartWhenBreak = false;
  holdVines = false;
}

void BlockBase::onDisable() {
  // The vines are moved out from under this block before they return to the pool. Otherwise the
  // pooled node would stay a child of the block and share its fate.
  if (Node* holder = vinesHolder.get()) {
    if (PoolManager::instance && PoolManager::instance->effectHolder())
      holder->setParent(PoolManager::instance->effectHolder());
    PoolManager::Despawn(holder, false);
    vinesHolder.reset();  // it belongs to the pool again
  }
  ObjectBase::onDisable();
}

// ---- damage, cracks, breaking ----

void BlockBase::onContactBegin(const engine::Contact& contact) {
  // The factor divides, so a larger one makes the block tougher: an impact at speed 12 with a
  // factor of 4 does 3 damage.
  Damage(contact.relativeVelocity.length() / factorCollisionDamager);
}

void BlockBase::Damage(float _dame) {
  ObjectBase::Damage(_dame);
  // Follows the base call because it reads the health that call leaves behind.
  CheckCrackBlock();
  SoundGetDamage(_dame);
}

void BlockBase::IDamageByFire(float _dame) {
  ObjectBase::IDamageByFire(_dame);
  CheckCrackBlock();
}

void BlockBase::IStartBurn() { ObjectBase::IStartBurn(); }

void BlockBase::CheckCrackBlock() {
  // With a maximum of 100 the crack appears at 70 or below, and just once. At 0 or below it is
  // skipped, since Dead marks the block as cracked without changing the sprite.
  if (health_ > 0 && health_ <= 0.7f * maxHealth && !isCracked) {
    isCracked = true;
    OnCrackedEvent();
  }
}

void BlockBase::OnCrackedEvent() {
  if (mainSprite) mainSprite->setSprite(GetCrackedSprite());
}

void BlockBase::Dead() {
  ObjectBase::Dead();
  // A repeated death stops here, so the callback, the dust and the pieces come once. The flag is
  // set before OnBrokenEvent, which also covers a callback that leads back to Dead.
  if (isBroken) return;
  isCracked = true;
  isBroken = true;
  OnBrokenEvent();
}

void BlockBase::OnBrokenEvent() {
  if (onDeadEvent_CallAndResetThisEvent) {
    // The callback is taken out and the member cleared before the call, so it runs once even on
    // re-entry, and a new callback set from inside it is not wiped afterwards.
    auto callback = std::move(onDeadEvent_CallAndResetThisEvent);
    onDeadEvent_CallAndResetThisEvent = nullptr;
    callback();
  }
  engine::Random& rnd = engine::random();
  float a = rnd.range(-0.3f, 0.3f);
  float b = rnd.range(-0.3f, 0.3f);
  CreateBreakEffect(node()->position2() + Vec2{a, b});
  CreateBreakParts();
  // Comes last, as the dust and pieces above still read this block's position and speed.
  node()->setActive(false);
}

void BlockBase::CreateBreakEffect(Vec2 pos) {
  if (!GameManager::effectIsOn()) return;
  engine::Random& rnd = engine::random();
  PrefabsBuildingEffectName kind;
  // A first roll of 0 gives one kind of dirt. Otherwise a second roll of 3 or less gives the other
  // kind, and a higher one means no dust at all.
  if (rnd.range(0, 5) == 0)
    kind = PrefabsBuildingEffectName::DirtFromBuildingBreak1;
  else if (rnd.range(1, 9) <= 3)
    kind = PrefabsBuildingEffectName::DirtFromBuildingBreak2;
  else
    return;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* dust = PoolManager::SpawnPool(pools->GetBuildingEffectPrefabs(kind));
  if (!dust) return;
  dust->setPosition(engine::Vec3(pos, 0));
  dust->setActive(true);
  if (Node* holder = pools->effectHolder()) dust->setParent(holder);
}

void BlockBase::CreateBreakParts() {
  if (dontCreatePartWhenBreak || breakPartsPos.empty()) return;
  // Asked once before the loop, because the call can also reset the count of fast breaks. Points
  // skipped inside the loop still use up part of this limit.
  const int n = GetMaxBreakPart();
  PoolManager* pools = PoolManager::instance.get();
  engine::Random& rnd = engine::random();
  const float blockSpeed = rb2 ? rb2->velocity().length() : 0;
  for (int i = 0; i < static_cast<int>(breakPartsPos.size()) && i < n; ++i) {
    const auto& list = rnd.range(0, 5) != 0 ? fakePartsPref : partsPref;
    if (list.empty() || !pools) continue;
    Node* point = breakPartsPos[i].get();
    if (!point) continue;
    // The names are used in turn when there are more points than names: three names over five
    // points give 0, 1, 2, 0, 1.
    const engine::Template* t = pools->GetBuildingPrefabs(list[i % list.size()]);
    if (!t) continue;
    Node* piece = engine::instantiate(t, point->position2(), point->rotation(), nullptr, engine::Activation::Inactive);
    if (!piece) continue;
    piece->setActive(true);
    if (Node* holder = pools->breakPartHolder()) piece->setParent(holder);
    if (auto* body = piece->getComponent<engine::Body>()) {
      body->setVelocity(GetRandomSpeedForBreakPart());
      // Spin grows with the block's speed: at speed 5 it lies between -40 and 40, and a block at
      // rest gives none.
      body->setAngularVelocity(rnd.range(-1.0f, 1.0f) * blockSpeed * 8);
    }
  }
  SetCreateBreakPartsTime();
}

void BlockBase::SetCreateBreakPartsTime() {
  GameStatics::ResetIfClockWentBack();
  float now = engine::time().now();
  // A break at 1.005 s after one at 1.000 s counts as too fast. A slower one leaves the count as
  // it is and does not lower it.
  if (now < lastTimeCreateBreakParts + 0.01f) ++createBreakPartsTooFastCount;
  lastTimeCreateBreakParts = now;
}

int BlockBase::GetMaxBreakPart() {
  GameStatics::ResetIfClockWentBack();
  float now = engine::time().now();
  // The eleventh fast break starts the limit, and this same call is already bound by it: at 20.0 s
  // pieces stay limited until 20.5 s. Outside that time the 100 serves as no practical limit.
  if (createBreakPartsTooFastCount > 10) {
    createBreakPartsTooFastCount = 0;
    limitBreakPartByOneTill = now + 0.5f;
  }
  if (now < limitBreakPartByOneTill) return engine::random().range(0, 2);
  return 100;
}

Vec2 BlockBase::GetRandomSpeedForBreakPart() {
  engine::Random& rnd = engine::random();
  engine::RandomPoint p = rnd.insideUnitCircle();
  Vec2 d = Vec2{p.x, p.y}.normalized();
  const float blockSpeed = rb2 ? rb2->velocity().length() : 0;
  float s = rnd.range(-0.3f, 0.9f) * blockSpeed;
  // Slow pieces get a new speed based on 4. At block speed 10 a result of 2 is replaced by
  // something from -3.2 to 4.8. Exactly 0, as from a resting block, matches neither branch and
  // stays 0.
  if (s > -4 && s < 0)
    s = rnd.range(-0.8f, 1.2f) * -4;
  else if (s > 0 && s < 4)
    s = rnd.range(-0.8f, 1.2f) * 4;
  return d * s;
}

// ---- joints ----

void BlockBase::onJointBreak(engine::Joint& joint) {
  // Set before the early return, so the break is recorded even for blocks that make no dust.
  isJointBreak = true;
  if (dontCreateJointBreakEffect) return;
  CreateBreakEffect(node()->position2());
  if (dynamic_cast<engine::FixedJoint*>(&joint))
    if (engine::Body* other = joint.connectedBody())
      CreateBreakEffect(other->node()->transformPoint(joint.connectedAnchor()));
}

void BlockBase::BreakThisFixedJoint() {
  if (!fj2) return;
  // The welds are disabled, not removed, and no dust is made here, unlike in onJointBreak.
  isJointBreak = true;
  // fj2 and any welds the editor added beside it.
  for (auto& c : node()->components())
    if (auto* joint = dynamic_cast<engine::FixedJoint*>(c.get())) joint->setEnabled(false);
}

void BlockBase::BreakFixedJointAttachToThis() {
  if (!allBlockAttachToThis) return;
  for (auto& block : *allBlockAttachToThis)
    if (BlockBase* b = block.get()) b->BreakThisFixedJoint();
}

// ---- vines ----

void BlockBase::ICreateVines() {
  if (holdVines) return;
  // Set before the table lookup, so a block that has no vines entry does not try again until it is
  // next enabled.
  holdVines = true;
  auto entry = DataBlock::vinesSizeInBlock.find(ID);
  if (entry == DataBlock::vinesSizeInBlock.end() || !vinesHolderPos) return;
  Node* vines = PoolManager::SpawnPool(vinesPrefabs);
  if (!vines) return;
  vinesHolder = vines;
  vines->setParent(vinesHolderPos.get(), false);
  // A pooled node may keep the transform of its last use, so scale, position and rotation are all
  // set anew before it is shown.
  vines->setLocalScale(1.0f);
  vines->setLocalPosition(engine::Vec3(entry->second.localPos, 0));
  vines->setLocalEuler(engine::Vec3(0, 0, 0));
  vines->setActive(true);
  if (auto* sprite = vines->getComponentInChildren<engine::SpriteRenderer>(true)) sprite->drawSize = entry->second.size;
  IVinesEffect(node()->position2());
}

void BlockBase::IVinesEffect(Vec2) {
  if (!GameManager::effectIsOn()) return;
  float now = engine::time().now();
  // Leaves play at most once in 0.1 s: after 5.00 s a call at 5.08 s is dropped and one at 5.15 s
  // plays.
  if (now <= lastTimeCreateVinesEffect + 0.1f) return;
  lastTimeCreateVinesEffect = now;
  Node* leaves = PoolManager::SpawnPool(vinesEffect);
  if (!leaves) return;
  if (PoolManager::instance && PoolManager::instance->effectHolder())
    leaves->setParent(PoolManager::instance->effectHolder());
  leaves->setPosition(engine::Vec3(node()->position2(), 0));
  leaves->setActive(true);
}

// ---- block editor ----

void BlockBase::IOnSelecting() {
  if (!mainSprite) return;
  // Saved before the tint is applied. Selecting again without IOnEndSelecting in between would
  // save the tint as the block's own colour.
  colorBeforeSelecting = mainSprite->color;
  mainSprite->color = kSelectingColor;
  BreakFixedJointAttachToThis();
  BreakThisFixedJoint();
}

void BlockBase::IOnDraging(Vec2 _deltaPos) {
  node()->setPosition(node()->position() + engine::Vec3(_deltaPos.x, _deltaPos.y, 0));
}

void BlockBase::IOnEndSelecting() {
  if (mainSprite) mainSprite->color = colorBeforeSelecting;
  // Let go with its centre inside the ground, a block would fall through the ground's
  // one-sided outline: it comes up to the surface.
  const DigInGround* ground = DigInGround::instance.get();
  if (!ground) return;
  engine::Vec3 p = node()->position();
  constexpr float kStep = 0.1f;
  // Climbs in steps of 0.1, at most 100 units, and adds one more step if it moved. A centre 0.35
  // below the surface leaves the ground after 0.4 and ends up 0.5 higher.
  for (int i = 0; i < 1000 && ground->IsInsideGround({p.x, p.y}); ++i) p.y += kStep;
  if (p.y != node()->position().y) node()->setPosition({p.x, p.y + kStep, p.z});
}

void BlockBase::AppendDumpFields(nlohmann::json& e) const {
  e["isCracked"] = isCracked;
  e["isBroken"] = isBroken;
  e["isJointBreak"] = isJointBreak;
}

KESTRUNE_COMPONENT(BlockBase, "BlockBase", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
