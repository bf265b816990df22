/*
 * Implements the scene tree: node links, activation, components, lookup and poses. Local setters
 * only mark the node dirty; world() recomputes on demand and notices a moved parent by its version
 * number. Nodes with pose watchers are also pushed to the scene's moved queue, and watchedBelow_
 * tells markDirty which branches hold them. Changing a parent therefore has to update the child
 * lists, the watcher counts, the dirty flag and the active state together.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <deque>

#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Components first (they may read their node), then children.
  components_.clear();
  // A queued node must leave the scene's moved queue, or the queue would keep a pointer to freed
  // memory.
  if (poseQueueIndex_ >= 0 && scene_) scene_->forgetMoved(*this);
  for (Node* c : children_) {
    // The child no longer points at this half-destroyed node while it is torn down. The destructor
    // does not unlink the node from its own parent or the scene roots, so that has to happen
    // before the delete.
    c->parent_ = nullptr;
    delete c;
  }
}

void Node::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_) c->onLayerChanged();
}

void Node::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (!scene_ || prototype_) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  // Below an inactive parent the node stays inactive either way, so only the stored flag changes.
  if (!parentActive) return;
  if (on)
    scene_->activateSubtree(*this);
  else
    scene_->deactivateSubtree(*this);
}

// Keeps watchedBelow_ equal to the number of watchers on a node plus those in its whole subtree,
// hence the walk up through every ancestor.
void Node::addWatchedBelow(int delta) {
  for (Node* n = this; n; n = n->parent_) n->watchedBelow_ += delta;
}

void Node::detachFromParent() {
  if (parent_) {
    // The old ancestors must lose this subtree's watchers while the parent link still exists.
    if (watchedBelow_) parent_->addWatchedBelow(-watchedBelow_);
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
  } else if (scene_) {
    scene_->removeRoot(this);
  }
}

void Node::setParent(Node* p, bool keepWorldPose) {
  if (p == parent_) return;
  if (p && p->isDescendantOf(this)) return;  // would make a cycle
  // The world pose is read before the links change, because afterwards world() would combine the
  // local values with the new parent. Reading it also clears the dirty flag, so the markDirty
  // below is not cut short.
  Vec3 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  bool wasActive = activeInHierarchy_;
  detachFromParent();
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    if (watchedBelow_) p->addWatchedBelow(watchedBelow_);
  } else if (scene_) {
    scene_->addRoot(this);
  }
  // The flag is needed because the new parent's version may happen to equal the one last seen from
  // the old parent, which would leave a stale pose in place.
  markDirty();
  if (keepWorldPose) {
    Vec2 ps = p ? p->lossyScale() : Vec2{1, 1};
    // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be divided
    // out, so the world scale is taken as it is.
    localScale_.x = ps.x != 0 ? ws.x / ps.x : ws.x;
    localScale_.y = ps.y != 0 ? ws.y / ps.y : ws.y;
    markDirty();
    setPosition(wp);
    setRotation(wr);
  }
  if (!scene_ || prototype_) return;
  // Only a real change of the effective state reaches the scene; moving between two active parents
  // triggers neither call.
  bool nowActive = activeSelf_ && (p ? p->activeInHierarchy_ : true);
  if (wasActive && !nowActive)
    scene_->deactivateSubtree(*this);
  else if (!wasActive && nowActive)
    scene_->activateSubtree(*this);
}

int Node::siblingIndex() const {
  // Roots are looked up in the scene's list. A root without a scene falls back to its own
  // children, where it is not found, and so gets 0.
  const auto& sib = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  auto it = std::find(sib.begin(), sib.end(), this);
  return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, so with three children the largest index is 2, which puts the node
  // last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

bool Node::isDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::find(const std::string& name) {
  // The search is breadth-first and starts with this node, so the match with the fewest levels
  // below it wins.
  std::deque<Node*> queue{this};
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    if (n->name_ == name) return n;
    for (Node* c : n->children_) queue.push_back(c);
  }
  return nullptr;
}

// Follows direct children one name at a time, taking the first of equal names: "Body/Arm" finds
// Body, then Arm inside it. An empty path returns this node, and a missing step returns null.
Node* Node::findPath(const std::string& path) {
  Node* n = this;
  size_t start = 0;
  while (n && start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    Node* next = nullptr;
    for (Node* c : n->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    n = next;
    start = end + 1;
  }
  return n;
}

void Node::destroy() {
  if (destroying_) return;
  if (scene_) {
    scene_->queueDestroy(*this);
  } else {
    destroying_ = true;
  }
}

Component* Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  // The component is linked to its node and stored before it is enabled, so it can already use
  // both. An active node is expected to have a scene.
  if (activeInHierarchy_ && raw->enabledSelf_) scene_->enableComponent(*raw);
  return raw;
}

void Node::removeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  if (c->live_ && scene_) scene_->disableComponent(*c);
  // Disabling comes first, while the component is still in the list. Ownership then goes to the
  // scene's queue; without a scene the component is destroyed on return.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  if (scene_) scene_->queueDestroy(std::move(owned));
}

// ---- transforms ----

void Node::markDirty(bool queueSelf) {
  // A dirty node's watched descendants are dirty and queued: nothing to add. Unwatched
  // children are left alone (their world() compares the parent's pose version), so a
  // moving body does not touch the nodes of its sprites and effects.
  if (worldDirty_) return;
  worldDirty_ = true;
  ++poseEpoch_;
  // With queueSelf false this node's own watchers are not queued, but watched descendants below
  // still are.
  if (poseWatchers_ && queueSelf) queueMoved();
  // Equal counts mean that all watchers sit on this node, so no child needs a visit. With 3 below
  // and 1 of its own, two are further down.
  if (watchedBelow_ == ownWatchers_) return;
  for (Node* c : children_)
    if (c->watchedBelow_) c->markDirty();
}

void Node::queueMoved() {
  // A negative index means not queued, so a node enters the queue only once.
  if (poseQueueIndex_ < 0 && scene_) scene_->queueMoved(*this);
}

void Node::watchPose(Component& c) {
  if (c.watchesPose_) return;
  c.watchesPose_ = true;
  // Watchers form a linked list threaded through the components themselves, with the newest at the
  // head.
  c.nextPoseWatcher_ = poseWatchers_;
  poseWatchers_ = &c;
  ++ownWatchers_;
  addWatchedBelow(1);
  queueMoved();  // the watcher looks once at where the node is now
}

void Node::unwatchPose(Component& c) {
  if (!c.watchesPose_) return;
  c.watchesPose_ = false;
  --ownWatchers_;
  addWatchedBelow(-1);
  // p points at the link rather than the component, so removing the head and removing a later
  // entry work the same way.
  for (Component** p = &poseWatchers_; *p; p = &(*p)->nextPoseWatcher_)
    if (*p == &c) {
      *p = c.nextPoseWatcher_;
      break;
    }
  c.nextPoseWatcher_ = nullptr;
}

const Node::World& Node::world() const {
  if (parent_) {
    // Refreshes the ancestors from the root down first, since a parent's version number changes
    // only when its world pose is recomputed.
    parent_->world();
    if (parent_->poseVersion_ != parentVersionSeen_) worldDirty_ = true;
  }
  if (!worldDirty_) return world_;
  World p;
  if (parent_) {
    p = parent_->world_;
    parentVersionSeen_ = parent_->poseVersion_;
  }
  World w;
  w.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y};
  // A mirrored parent reverses the turning direction: parent angle 30 and local 10 give 20 instead
  // of 40.
  w.angle = p.angle + (p.mirrored ? -localEuler_.z : localEuler_.z);
  w.pos = p.pos + rotate({p.scale.x * localPos_.x, p.scale.y * localPos_.y}, p.angle);
  w.depth = p.depth + localPos_.z;
  w.tilt = {p.tilt.x + localEuler_.x, p.tilt.y + localEuler_.y};
  // Negative scale on both axes cancels out and counts as not mirrored.
  w.mirrored = (w.scale.x * w.scale.y) < 0;
  world_ = w;
  worldDirty_ = false;
  ++poseVersion_;
  return world_;
}

void Node::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markDirty();
}
void Node::setLocalEuler(Vec3 e) {
  localEuler_ = e;
  markDirty();
}
void Node::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

Vec3 Node::position() const {
  const World& w = world();
  return {w.pos.x, w.pos.y, w.depth};
}

void Node::setPosition(Vec3 p) { setPosition(p, true); }

void Node::setPosition(Vec3 p, bool tellWatchers) {
  if (!parent_) {
    localPos_ = p;
  } else {
    const World& pw = parent_->world();
    // Undoes the steps of world() in reverse: offset, rotation, scale. With an unrotated parent at
    // x 10 and scale 2, world x 16 becomes local 3. An axis scaled to 0 gets local 0.
    Vec2 d = rotate(p.xy() - pw.pos, -pw.angle);
    localPos_.x = pw.scale.x != 0 ? d.x / pw.scale.x : 0;
    localPos_.y = pw.scale.y != 0 ? d.y / pw.scale.y : 0;
    localPos_.z = p.z - pw.depth;
  }
  markDirty(tellWatchers);
}

void Node::setRotation(float deg) { setRotation(deg, true); }

void Node::setRotation(float deg, bool tellWatchers) {
  if (!parent_) {
    localEuler_.z = deg;
  } else {
    const World& pw = parent_->world();
    // Inverts the angle rule of world(): under a mirrored parent at 30, a wanted 20 needs local
    // 10.
    localEuler_.z = pw.mirrored ? pw.angle - deg : deg - pw.angle;
  }
  markDirty(tellWatchers);
}

void Node::setPose(Vec2 p, float deg, bool tellWatchers) {
  // The depth stays: the local z is kept.
  if (!parent_) {
    localPos_.x = p.x;
    localPos_.y = p.y;
    localEuler_.z = deg;
  } else {
    const World& pw = parent_->world();
    Vec2 d = rotate(p - pw.pos, -pw.angle);
    localPos_.x = pw.scale.x != 0 ? d.x / pw.scale.x : 0;
    localPos_.y = pw.scale.y != 0 ? d.y / pw.scale.y : 0;
    localEuler_.z = pw.mirrored ? pw.angle - deg : deg - pw.angle;
  }
  markDirty(tellWatchers);
}

Vec2 Node::transformPoint(Vec2 local) const {
  const World& w = world();
  return w.pos + rotate({w.scale.x * local.x, w.scale.y * local.y}, w.angle);
}

Vec2 Node::inverseTransformPoint(Vec2 wp) const {
  const World& w = world();
  Vec2 d = rotate(wp - w.pos, -w.angle);
  // On an axis scaled to 0 the local coordinate is lost, so 0 is returned instead of dividing.
  return {w.scale.x != 0 ? d.x / w.scale.x : 0, w.scale.y != 0 ? d.y / w.scale.y : 0};
}

}  // namespace engine
