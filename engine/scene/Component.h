#pragma once
// Base of every behaviour attached to a Node.
//
// Steps, all optional:
//   onCreate   once, when the node first becomes active in the hierarchy
//   onEnable   each time node and component become active (after onCreate the first time)
//   onStart    once, before the first onUpdate, at the next start phase of the frame
//   onPhysicsStep before each fixed physics step; onUpdate each frame; onLateUpdate after
//              routines and tweens (a component that does not override one of these three
//              is called once and then left out of that phase: overrides never call the
//              empty base version)
//   onDisable  each time it stops being active; onDestroy at the deferred destruction
//              (only if onCreate ran)
// Contact, trigger and joint-break notifications arrive after the physics step.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Node;
class Collider;
class Joint;
struct Contact;
class ComponentType;

class Component : public Object {
 public:
  // Activation order among one subtree's components: built-in physics and rendering
  // go live before game code (bodies, then colliders, then joints, then the rest).
  enum Order : int { kBodyOrder = 0, kColliderOrder = 1, kJointOrder = 2, kBuiltinOrder = 3, kGameOrder = 100 };

  Component() = default;
  ~Component() override;

  Node* node() const { return node_; }
  // Whether this component takes part when its node is active (the component's own flag).
  bool enabled() const { return enabledSelf_; }
  void setEnabled(bool on);
  // Node active in the hierarchy and component enabled, and its enable step has run.
  bool isActiveAndEnabled() const { return live_; }
  bool created() const { return created_; }
  bool started() const { return started_; }
  const ComponentType* type() const { return type_; }

  // Timed routines owned by this component. Starting one runs it synchronously up to
  // its first wait. Deactivating the node stops all of them.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  virtual int activationOrder() const { return kGameOrder; }

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() { hookless_ |= 1u << kPhysicsStepHook; }
  virtual void onUpdate() { hookless_ |= 1u << kUpdateHook; }
  virtual void onLateUpdate() { hookless_ |= 1u << kLateUpdateHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onTriggerBegin(Collider&) {}
  virtual void onJointBreak(Joint&) {}
  virtual void onPause() {}
  virtual void onResume() {}
  // Called when the node's layer changes (colliders re-filter).
  virtual void onLayerChanged() {}
  // For a component watching its node's pose (Node::watchPose): the node's world pose
  // changed since the last call (Scene::dispatchMovedNodes).
  virtual void onPoseChanged() {}

 private:
  friend class Node;
  friend class Scene;
  // The per-frame phases the scene keeps a list for.
  enum Hook : uint8_t { kPhysicsStepHook, kUpdateHook, kLateUpdateHook, kHookCount };
  friend class ComponentType;
  friend class RoutineScheduler;
  Node* node_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabledSelf_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;
  int32_t liveIndex_ = -1;  // slot in the scene's live list
  uint8_t hookless_ = 0;     // bit per Hook: the empty base version ran
  bool watchesPose_ = false;
  uint32_t routineCount_ = 0;  // routines of this owner the scheduler holds
  Component* nextPoseWatcher_ = nullptr;  // the node's list of pose watchers
  int32_t hookIndex_[kHookCount] = {-1, -1, -1};  // slots in the scene's phase lists
};

}  // namespace engine
