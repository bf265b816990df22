#pragma once
// The world object of every building block (walls, pillars, floors, furniture,
// machines): loses health from contacts, blows and fire, shows its cracked sprite at
// 70 % health, and at 0 breaks: dust, flying pieces, and its node is switched off (not
// destroyed). Keeps track of the blocks whose fixed joint holds on to it, so that the
// joints can be cut on demand, and throws dust at both ends when the physics engine
// breaks its own joint (for the dusty kinds of the catalogue).
//
// Template fields (every block template; the kinds add their own):
//   "ID"                      NodeID, default None   the kind: catalogue look-ups (pieces,
//                                                    cracked sprite, vines, dust, fire)
//   "maxHealth"               float, default 100     health at creation
//   "factorCollisionDamager"  float, default 2       contact damage = relative speed / this
// Nodes looked up on creation (breadth-first by name, all optional):
//   "mainSprite"      SpriteRenderer: the intact sprite, swapped for the cracked one
//   "breakHolderPos"  its direct children, in order, are the break points (position and
//                     rotation of the pieces); no node: no pieces
//   "vinesHolderPos"  where a vine overlay hangs (kinds with a vines size)
//   "burnEffectPos"   where flames show (see ObjectBase)
// The root carries the Body, the Collider and at most one FixedJoint (fj2; the editor's
// palette may add more, which BreakThisFixedJoint cuts with it). Templates
// should create the body asleep ("startAwake": false).
//
// Subclasses (the block kinds) override single steps: the cracked sprite
// (GetCrackedSprite / SetCrackedSprite / InitCrackSprite), OnCrackedEvent,
// OnBrokenEvent, SoundGetDamage, Damage; they register their own component type with
// BlockBase::AddFields(f) plus their fields.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/PrefabsBuildingName.h"
#include "game/map/IClickableToMoveBlock.h"
#include "game/world/ICanGrowVines.h"
#include "game/world/ObjectBase.h"

namespace engine {
class FixedJoint;
class Joint;
class Node;
class Template;
struct Contact;
struct Sprite;
}  // namespace engine

namespace Dovrel::Kestrune {

class BlockBase : public ObjectBase, public ICanGrowVines, public IClickableToMoveBlock {
 public:
  // ---- authored ----
  float factorCollisionDamager = 2;

  // ---- set up on creation and at start ----
  std::vector<PrefabsBuildingName> partsPref;      // real pieces (catalogue)
  std::vector<PrefabsBuildingName> fakePartsPref;  // light pieces, used four times in five
  engine::Ref<engine::FixedJoint> fj2;
  // Blocks whose fixed joint holds this block; absent until the first declaration.
  std::optional<std::vector<engine::Ref<BlockBase>>> allBlockAttachToThis;
  bool dontCreateJointBreakEffect = true;
  std::vector<engine::Ref<engine::Node>> breakPartsPos;
  engine::Ref<engine::Node> vinesHolderPos;

  // ---- state ----
  bool isCracked = false;
  bool isBroken = false;
  bool isJointBreak = false;
  // No pieces at the next break (the gravity weapon); cleared when enabled.
  bool dontCreatePartWhenBreak = false;
  // Called once when the block breaks, then cleared.
  std::function<void()> onDeadEvent_CallAndResetThisEvent;
  engine::Ref<engine::Node> vinesHolder;
  bool holdVines = false;

  // ---- shared by all blocks ----
  static inline std::vector<const engine::Sprite*> buildingTexture, decoratedTexure, cracksTextureCollection;
  static inline float lastTimeCreateBreakParts = 0;
  static inline int createBreakPartsTooFastCount = 0;
  static inline float limitBreakPartByOneTill = 0;
  static inline const engine::Template* vinesEffect = nullptr;
  static inline const engine::Template* vinesPrefabs = nullptr;
  static inline float lastTimeCreateVinesEffect = 0;
  static inline engine::Color colorBeforeSelecting = engine::Color::white();

  // The cracked sprite, through GetCrackedSprite / SetCrackedSprite.
  const engine::Sprite* crackedSpriteProperty() { return GetCrackedSprite(); }
  void crackedSpriteProperty(const engine::Sprite* s) { SetCrackedSprite(s); }

  virtual bool IsMetal() { return false; }
  virtual bool IsCantBrokenSteel() { return false; }

  void Damage(float _dame) override;
  void Dead() override;
  void IDamageByFire(float _dame) override;
  void IStartBurn() override;

  // Joints.
  void BreakThisFixedJoint();
  void BreakFixedJointAttachToThis();
  void BlockAttachDeclare(BlockBase* _block);

  // Pieces: how many break points may get a piece now (100, or 0/1 during a burst),
  // and the bookkeeping of one scatter.
  static int GetMaxBreakPart();
  static void SetCreateBreakPartsTime();

  // ICanGrowVines.
  engine::Node* IGetVinesTransform() final { return vinesHolder.get(); }
  bool IIsHolderVines() final { return holdVines; }
  void ICreateVines() override;
  void IVinesEffect(engine::Vec2 _pos) final;

  // IClickableToMoveBlock (block editor).
  void IOnSelecting() final;
  void IOnDraging(engine::Vec2 _deltaPos) final;
  void IOnEndSelecting() final;

  void AppendDumpFields(nlohmann::json& e) const override;

  template <class T>
  static void AddFields(engine::FieldTable<T>& f) {
    ObjectBase::AddFields(f);
    f.template add<float>("factorCollisionDamager", &T::factorCollisionDamager);
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override {}
  void onContactBegin(const engine::Contact& contact) override;
  // The joint-break step: the physics engine broke a joint of this block.
  void onJointBreak(engine::Joint& joint) override;
  void InitIndex() override {}

  virtual void InitData();
  virtual void InitBrokenParts();
  virtual void InitCrackSprite();
  virtual void SoundGetDamage(float) {}
  virtual const engine::Sprite* GetCrackedSprite() { return nullptr; }
  virtual void SetCrackedSprite(const engine::Sprite*) {}
  virtual void CheckCrackBlock();
  virtual void OnCrackedEvent();
  virtual void OnBrokenEvent();
  // Dust at `pos` (one in five the first kind, three in ten the second, else none).
  virtual void CreateBreakEffect(engine::Vec2 pos);
  virtual void CreateBreakParts();
  virtual engine::Vec2 GetRandomSpeedForBreakPart();

  // The sprite named `name` in the three sprite sets (in order), or nullptr.
  static const engine::Sprite* FindCrackedSprite(const std::string& name);
};

}  // namespace Dovrel::Kestrune
