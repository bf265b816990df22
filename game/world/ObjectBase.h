#pragma once
// The component at the root of every damageable thing in the world (blocks, car parts,
// human body parts, vehicles): kind, health, death, handles to its body, collider and
// main sprite, and the default behaviour of pushes and fire.
//
// Creation finds, by name: "mainSprite" (its SpriteRenderer) and "burnEffectPos" (where
// flames show; the object is `burnable` when it exists). The body and collider are the
// ones on the object's own node. Missing parts switch off what needs them.
//
// Subclasses register their own component type and add the authored fields with
// ObjectBase::AddFields(f).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentType.h"
#include "game/map/NodeID.h"
#include "game/world/IBurnable.h"
#include "game/world/IHaveMass.h"

namespace engine {
class Body;
class Collider;
class Node;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class ObjectBase : public engine::Component, public IBurnable, public IHaveMass {
 public:
  // Authored.
  NodeID ID = NodeID::None;
  float maxHealth = 100;

  // Found on creation.
  engine::Ref<engine::SpriteRenderer> mainSprite;
  engine::Ref<engine::Body> rb2;
  engine::Ref<engine::Collider> cl2;
  engine::Ref<engine::Node> burnEffectPos;
  bool canSpearFire = false;

  // State.
  bool isBurning = false;
  engine::Ref<engine::ParticleSystem> burnEffect;
  bool isSpeared = false;
  bool isDead = false;
  int remainSpear = 2;

  // Shared by all world objects.
  static inline int objectIndex = 0;  // created objects that are not blocks
  static inline int32_t spearFireLayer = -1;
  static inline std::vector<engine::Collider*> blockBurn;
  static inline int burningTooFastCount = 0;
  static inline float lastTimeSpear = 0;
  static inline float delayTimeSpearWhenBurnTooFast = 0;

  float health() const { return health_; }
  bool burnable() const { return burnable_; }

  virtual void Damage(float _dame);
  virtual void Dead();
  bool IsDead() const { return isDead; }
  NodeID GetID() const { return ID; }
  virtual void SetVelocityToDynamic();

  // IHaveMass (need the body; skipped without one).
  void IAddVelocityForce(engine::Vec2 force) override;
  void ISetVelocity(engine::Vec2 force) override;
  void ISetAngularForce(float force) override;

  // IBurnable.
  void IDamageByFire(float _dame) override;
  void IStartBurn() override;
  void IBurnBlackSprite() override;
  engine::Routine IBurnAuto() final;
  void IStartBurnEffect() final;
  bool ICheckFireSpearable() final;
  int ITryFireSpear() final;
  void ISlowDownTheSpreadOfFire() final;

  // Extra members of this object's entry in a world-state dump (blocks add their crack,
  // break and joint flags).
  virtual void AppendDumpFields(nlohmann::json&) const {}

  // Authored fields of every world object: "ID" (a kind name or value), "maxHealth".
  template <class T>
  static void AddFields(engine::FieldTable<T>& f) {
    f.template add<NodeID>("ID", &T::ID);
    f.template add<float>("maxHealth", &T::maxHealth);
  }

 protected:
  void onCreate() override;
  void onStart() override {}
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override {}
  virtual void GetAllComponents();
  virtual void InitIndex();
  // Enter and leave the lists of BurningObjectManager.
  void AddToBurningManager();
  void RemoveFromBurningManager();

  float health_ = 0;
  bool burnable_ = false;
};

}  // namespace Dovrel::Kestrune
