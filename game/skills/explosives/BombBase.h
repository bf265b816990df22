#pragma once
// The component base of everything that explodes as a bomb: dropped bombs, bomblets,
// and the charges, rockets and missiles of other skills. It carries the standard
// explosion (area query, damage, push, sound, effect, return to the pool) and the
// placement-editor moves.
//
// A subclass decides when to blow up and calls Explode once with its class's parameter
// set; `isExplode` guards against a second explosion until the object is taken from
// the pool again (enabling it clears the flag).
//
// Template: a child "explodePhysicsPos" (required), optional "mainSprite" (its sprite
// renderer is tinted while the editor holds the bomb) and a rigid body on the root.
// `canApplyForceLayer` left at -1 ("everything") becomes the six world-object layers.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "game/audio/audioEnum.h"
#include "game/map/IClickableToMoveBlock.h"
#include "game/skills/explosives/IExplodeObj.h"

namespace engine {
class Body;
class Collider;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

class BombBase : public engine::Component, public IExplodeObj, public IClickableToMoveBlock {
 public:
  // Layers the explosion query sees; -1 is "everything" until the creation step.
  int32_t canApplyForceLayer = -1;
  bool isExplode = false;
  engine::Ref<engine::Node> explodePhysicsPos;

  // Depth stacking of explosion effects: each one sits 0.1 nearer the camera than the
  // one before, starting again at 0 before it would pass the camera.
  static inline int explodeLayerByPos = 0;
  static inline bool isGetCameraPos = false;
  static inline float cameraZPos = 0;

  engine::Ref<engine::Body> rb2;
  engine::Ref<engine::SpriteRenderer> mainSprite;
  // Colour of the main sprite while the placement editor holds a bomb.
  static inline engine::Color colorBeforeSelecting;

  // IExplodeObj.
  void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                       engine::Vec2 dameToBlock) override;
  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;

  // Across how many world units an effect spreads at scale 1 (0: not known).
  static float EffectDiameter(PrefabsExplodeEffectName effectName);
  // The scale an explosion's effect is shown at: the class's effect scale, grown on every
  // axis until the effect spans the blast's diameter.
  static engine::Vec3 EffectScaleForBlast(PrefabsExplodeEffectName effectName, engine::Vec3 scale,
                                          float damageRadius);

  // Returns the bomb to its pool at once (forced: it may be inactive already).
  virtual void disableThis();

  // IClickableToMoveBlock (placement editor): tint yellow, move by the finger, restore
  // the tint and put the body where the bomb was dropped.
  void IOnSelecting() final;
  void IOnDraging(engine::Vec2 _deltaPos) final;
  void IOnEndSelecting() override;

  // Authored fields of every bomb ("canApplyForceLayer"); subclasses add theirs.
  template <class T>
  static void AddFields(engine::FieldTable<T>& f) {
    f.template add<int32_t>("canApplyForceLayer", &T::canApplyForceLayer);
  }

 protected:
  void onCreate() override;
  void onStart() override {}
  void onEnable() override;
  void onDisable() override;

  virtual void InitComponents();
  virtual void OnActive();
  virtual void SetCanApplyForceLayer();
  // Sound, physics, effect, then the bomb leaves the world.
  virtual void Explode(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                       engine::Vec2 dameToBlock, PrefabsExplodeEffectName _effectName, engine::Vec3 _effectScale);
  // One of MediumExplosion and HardExplosion at random.
  virtual void PlayExplodeSound();
  virtual void onDisableEvent() {}

  // True when a contact or trigger with `other` must not set the bomb off (a teleport
  // gate's collider).
  static bool IsTeleportGate(const engine::Node* other);
  // Teleport gates: places the bomb at `_pos` minus 5 units along its own up axis, at
  // depth 0; velocity and rotation stay.
  void PlaceBehindGate(engine::Vec2 _pos);

 private:
  void Despawn();

  // Query buffers, one per nesting level (an explosion can set off another one while
  // its own result is being walked).
  static inline std::vector<std::vector<engine::Collider*>> queryBuffers_;
  static inline size_t queryDepth_ = 0;
};

// Starts a sound through the AudioManager; skipped while no AudioManager is live.
void PlayBombSound(audioEnum clip, float delay = 0);

}  // namespace Dovrel::Kestrune
