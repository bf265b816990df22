#pragma once
// A node of the scene tree: name, tag, layer, active flag, parent and ordered children,
// a 2D transform with depth, and components.
//
// Transform model: a world pose is translation x rotation(angle) x scale(sx, sy), scale
// signs kept on the axes where they were authored. Under an odd number of mirrored
// ancestors the sense of local rotations reverses (world angle = parent angle - local
// angle). right() and up() come from the world angle only. Euler x/y angles only
// foreshorten the picture (width x cos y, height x cos x).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  // Activation. activeSelf is the node's own flag; activeInHierarchy also needs every
  // ancestor active and the node to be part of the scene.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Hierarchy.
  Node* parent() const { return parent_; }
  // Keeps the world pose by default.
  void setParent(Node* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Node*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  Node* root();
  bool isDescendantOf(const Node* ancestor) const;  // true for itself too
  // Breadth-first, this node first, children in order, inactive nodes included.
  Node* find(const std::string& name);
  // Slash-separated path of child names below this node ("" is this node).
  Node* findPath(const std::string& path);
  Scene* scene() const { return scene_; }

  // Survives scene loads with its subtree (roots only).
  void setPersistent(bool on) { persistent_ = on; }
  bool persistent() const { return persistent_; }
  // Deferred: carried out at the end of the frame. The node stays present until then.
  void destroy();
  bool destroying() const { return destroying_; }

  // Local transform.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  void setLocalPosition(Vec2 p) { setLocalPosition(Vec3(p, localPos_.z)); }
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e);
  float localRotation() const { return localEuler_.z; }
  void setLocalRotation(float deg) { setLocalEuler({localEuler_.x, localEuler_.y, deg}); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  void setLocalScale(float s) { setLocalScale(Vec3(s, s, s)); }

  // World transform (always current).
  Vec3 position() const;  // z is depth
  Vec2 position2() const { return world().pos; }
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3(p, position().z)); }
  float rotation() const { return world().angle; }
  void setRotation(float deg);
  // World position and angle in one go. With tellWatchers false the node's own watchers
  // are not called for it (they set it: physics write-back); watchers below still are.
  void setPose(Vec2 p, float deg, bool tellWatchers = true);
  Vec2 lossyScale() const { return world().scale; }
  // Tilt about x and y (degrees), accumulated along the ancestry; for foreshortening.
  Vec2 worldTilt() const { return world().tilt; }
  bool mirrored() const { return world().mirrored; }
  Vec2 right() const { return directionFromAngle(world().angle); }
  Vec2 up() const { return directionFromAngle(world().angle + 90.0f); }
  void setRight(Vec2 d) { setRotation(atan2Deg(d.y, d.x)); }
  void setUp(Vec2 d) { setRotation(atan2Deg(d.y, d.x) - 90.0f); }
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformDirection(Vec2 local) const { return rotate(local, world().angle); }
  Vec2 inverseTransformDirection(Vec2 w) const { return rotate(w, -world().angle); }
  // Bumped on every change of this node's world pose (own or an ancestor's).
  uint32_t poseVersion() const { world(); return poseVersion_; }
  // Counts the times any node's pose (or a parent's) changed: equal counts, nothing moved.
  static uint64_t poseEpoch() { return poseEpoch_; }
  // Pose watching: a component that mirrors its node's pose elsewhere (physics) watches
  // it; the scene lists the watched nodes whose world pose changed and calls their
  // watchers' onPoseChanged (Scene::dispatchMovedNodes).
  void watchPose(Component& c);
  void unwatchPose(Component& c);

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* attach(std::unique_ptr<Component> c);
  // Removes (and destroys at the end of the frame) one component.
  void removeComponent(Component* c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent(bool includeSelf = true) const {
    for (const Node* n = includeSelf ? this : parent_; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Node* ch : children_) ch->getComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    getComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Node* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  struct World {
    Vec2 pos;
    float depth = 0;
    float angle = 0;
    Vec2 scale{1, 1};
    Vec2 tilt;
    bool mirrored = false;
  };
  const World& world() const;
  void markDirty(bool queueSelf = true);
  void setPosition(Vec3 p, bool tellWatchers);
  void setRotation(float deg, bool tellWatchers);
  void queueMoved();
  void addWatchedBelow(int delta);
  void setActiveInHierarchyFlags(bool on);
  void detachFromParent();

  // What a move touches comes first (tree links, watchers, flags, the transforms).
  std::vector<Node*> children_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Component* poseWatchers_ = nullptr;  // linked through Component::nextPoseWatcher_
  int32_t poseQueueIndex_ = -1;         // slot in the scene's moved list
  // Pose watchers on this node and in its subtree. A move marks only the children whose
  // subtree is watched; the others see it through parentVersionSeen_ when read.
  int32_t watchedBelow_ = 0;
  int32_t ownWatchers_ = 0;
  mutable bool worldDirty_ = true;
  mutable uint32_t poseVersion_ = 0;
  mutable uint32_t parentVersionSeen_ = 0;  // the parent's poseVersion_ world_ was built on
  static inline uint64_t poseEpoch_ = 0;
  Vec3 localPos_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable World world_;

  std::string name_, tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroying_ = false;
  bool prototype_ = false;  // a loaded template: never active
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
