/*
 * Carries nodes and components through their life. Nodes enter the tree through createNode or
 * adopt, and activateSubtree makes their enabled components live. Live components sit in live_ and
 * in one hook list per frame phase, which the phase methods walk. Nodes queued for destruction are
 * switched off and deleted in runDestroys, which a scene load also uses to clear the old roots.
 * Callbacks may change these lists while they are being walked, so the walks go over copies, Refs
 * or indices and check each component's state again.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

namespace {
Scene* gScene = nullptr;
}

Component::~Component() = default;

// The flag is stored even when the node is inactive or outside a scene; activateSubtree reads it
// later. It changes before enableComponent runs, because that method checks it again after
// onCreate.
void Component::setEnabled(bool on) {
  if (enabledSelf_ == on) return;
  enabledSelf_ = on;
  Scene* s = node_ ? node_->scene() : nullptr;
  if (!s || !node_->activeInHierarchy()) return;
  if (on)
    s->enableComponent(*this);
  else
    s->disableComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) { return RoutineScheduler::current().start(*this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle& h) {
  RoutineScheduler::current().stop(h);
  h.clear();
}
void Component::stopAllRoutines() { RoutineScheduler::current().stopAll(*this); }

Scene::Scene() { gScene = this; }
Scene::~Scene() {
  clear();
  // Another Scene constructed in the meantime has replaced gScene, and its registration must stay.
  if (gScene == this) gScene = nullptr;
}

// Needs a constructed Scene, since the pointer is dereferenced unchecked; currentOrNull serves
// callers that may run without one.
Scene& Scene::current() { return *gScene; }
Scene* Scene::currentOrNull() { return gScene; }

Node* Scene::createNode(const std::string& name, Node* parent) {
  Node* n = new Node(name);
  n->scene_ = this;
  n->parent_ = parent;
  if (parent)
    parent->children_.push_back(n);
  else
    roots_.push_back(n);
  n->markDirty();
  // While a builder runs, new roots stay inactive, and nodes created under them wait too because
  // their parent is inactive.
  if (n->activeSelf_ && (parent ? parent->activeInHierarchy_ : !building_)) activateSubtree(*n);
  return n;
}

void Scene::addRoot(Node* n) { roots_.push_back(n); }

void Scene::adopt(Node* root, Node* parent, const Vec2* position, const float* rotation) {
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->scene_ = this;
    n->prototype_ = false;
    // Cleared on the whole tree so that activateSubtree starts from a known state and sets the
    // flag only where the nodes' own flags allow it.
    n->activeInHierarchy_ = false;
    for (Node* c : n->children_) stack.push_back(c);
  }
  root->parent_ = parent;
  if (parent) {
    parent->children_.push_back(root);
    // markDirty descends only into watched subtrees, so the ancestors must count the watchers that
    // arrive with this tree, or their moves would not reach them.
    if (root->watchedBelow_) parent->addWatchedBelow(root->watchedBelow_);
  } else
    roots_.push_back(root);
  root->markDirty();
  // Placed after linking, because a world pose depends on the parent, and before activation, so
  // that onCreate and onEnable already see the final pose. The depth is kept.
  if (position) root->setPosition(Vec3(*position, root->position().z));
  if (rotation) root->setRotation(*rotation);
  if (root->activeSelf_ && (parent ? parent->activeInHierarchy_ : !building_)) activateSubtree(*root);
}
void Scene::removeRoot(Node* n) {
  auto it = std::find(roots_.begin(), roots_.end(), n);
  if (it != roots_.end()) roots_.erase(it);
}

Node* Scene::find(const std::string& name) const {
  for (Node* r : roots_)
    if (Node* n = r->find(name)) return n;
  return nullptr;
}

size_t Scene::nodeCount() const {
  size_t count = 0;
  std::vector<const Node*> stack(roots_.begin(), roots_.end());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    ++count;
    for (Node* c : n->children()) stack.push_back(c);
  }
  return count;
}

// ---- activation ----

void Scene::collectActive(Node& n, std::vector<Node*>& out) {
  // Nodes that are (now) active in the hierarchy, pre-order.
  out.push_back(&n);
  // An inactive child hides its whole subtree, whatever flags the nodes below it carry. The
  // starting node is taken unchecked, so callers test its activeSelf_ first.
  for (Node* c : n.children_)
    if (c->activeSelf_) collectActive(*c, out);
}

// Sets every active flag before the first callback, so a creation step sees the whole subtree
// active. The stable sort keeps tree order among components of equal activation order.
void Scene::activateSubtree(Node& root) {
  std::vector<Node*> nodes;
  collectActive(root, nodes);
  std::vector<Component*> comps;
  for (Node* n : nodes) {
    n->activeInHierarchy_ = true;
    for (auto& c : n->components_)
      if (c->enabledSelf_ && !c->live_) comps.push_back(c.get());
  }
  // Built-in physics and rendering first, so that game creation steps find them live.
  std::stable_sort(comps.begin(), comps.end(),
                   [](Component* a, Component* b) { return a->activationOrder() < b->activationOrder(); });
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& r : refs) {
    Component* c = r.get();
    // An earlier callback may have destroyed, disabled or already enabled this component, so the
    // conditions from collection are tested again.
    if (c && c->node_->activeInHierarchy_ && c->enabledSelf_ && !c->live_) enableComponent(*c);
  }
}

// Works in two passes over nodes collected in pre-order. For a node A with child B, game
// components are disabled on A then B; what is still live goes on B then A, last component first.
// Game code can therefore still use built-in components in its onDisable.
void Scene::deactivateSubtree(Node& root) {
  std::vector<Node*> nodes;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy_) continue;
    nodes.push_back(n);
    // Pushed in reverse so that the stack hands the children back in their order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
  }
  std::vector<Ref<Node>> refs(nodes.begin(), nodes.end());
  // Game components first; nodes moved out of the subtree meanwhile are left alone.
  for (auto& r : refs) {
    Node* n = r.get();
    if (!n || !n->isDescendantOf(&root)) continue;
    n->activeInHierarchy_ = false;
    for (size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      if (c->live_ && c->activationOrder() >= Component::kGameOrder && n->isDescendantOf(&root) &&
          !n->activeInHierarchy_)
        disableComponent(*c);
    }
  }
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    Node* n = it->get();
    if (!n || !n->isDescendantOf(&root) || n->activeInHierarchy_) continue;
    for (size_t i = n->components_.size(); i-- > 0;) {
      Component* c = n->components_[i].get();
      if (c->live_) disableComponent(*c);
    }
  }
}

void Scene::enableComponent(Component& c) {
  if (c.live_) return;
  Ref<Component> self(&c);
  if (!c.created_) {
    // Set before the call, so a nested enable from inside onCreate cannot run it twice. The check
    // afterwards covers a component that was destroyed, switched off or made live by its own
    // creation step.
    c.created_ = true;
    c.onCreate();
    if (!self || !c.node_->activeInHierarchy_ || !c.enabledSelf_ || c.live_) return;
  }
  // Listed before onEnable runs, so a component that disables itself there is found and removed by
  // its index.
  c.live_ = true;
  c.liveIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(&c);
  addToHooks(c);
  c.onEnable();
  if (self && c.live_ && !c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(self);
  }
}

// Removes by moving the last entry into the gap: with four live components, removing index 1 puts
// the one from index 3 there and updates its index. If c is itself the last, the loop entry is c,
// so its -1 must be written after that update.
void Scene::disableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  int32_t i = c.liveIndex_;
  live_[i] = live_.back();
  live_[i]->liveIndex_ = i;
  live_.pop_back();
  c.liveIndex_ = -1;
  for (int h = 0; h < Component::kHookCount; ++h) removeFromHook(c, h);
  c.onDisable();
  // Comes after onDisable so that routines started in that callback are stopped as well.
  RoutineScheduler::current().stopAll(c);
}

// ---- frame phases ----

void Scene::runStarts() {
  // Indexed because onStart may enable components that append to the queue; they start in this
  // same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared even for a component that is not live, so that enableComponent can queue it again
    // later.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;  // inactive: waits until enabled again
    c->started_ = true;
    c->onStart();
  }
  startQueue_.clear();
}

template <class F>
void Scene::forLive(F&& f) {
  liveScratch_.assign(live_.begin(), live_.end());
  for (Component* c : liveScratch_)
    if (c->live_ && c->started_) f(*c);
}

void Scene::addToHooks(Component& c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    // Each phase has one bit in hookless_: a value of 2 leaves out phase 1 only. An index of 0 or
    // more means the component is already listed.
    if (c.hookless_ & (1u << h) || c.hookIndex_[h] >= 0) continue;
    c.hookIndex_[h] = static_cast<int32_t>(hookLists_[h].size());
    hookLists_[h].push_back(&c);
  }
}

void Scene::removeFromHook(Component& c, int h) {
  int32_t i = c.hookIndex_[h];
  if (i < 0) return;
  std::vector<Component*>& list = hookLists_[h];
  list[i] = list.back();
  list[i]->hookIndex_[h] = i;
  list.pop_back();
  c.hookIndex_[h] = -1;
}

template <class F>
void Scene::forHook(int hook, F&& f) {
  std::vector<Component*>& scratch = hookScratch_[hook];
  // The copy lets callbacks enable and disable components freely. Its raw pointers rely on queued
  // nodes and components keeping their memory until runDestroys.
  scratch.assign(hookLists_[hook].begin(), hookLists_[hook].end());
  for (Component* c : scratch) {
    if (!c->live_ || !c->started_) continue;
    f(*c);
    // While the bit is set, addToHooks also leaves the component out of this list when it is
    // enabled again.
    if (c->hookless_ & (1u << hook)) removeFromHook(*c, hook);
  }
}

void Scene::runPhysicsSteps() {
  forHook(Component::kPhysicsStepHook, [](Component& c) { c.onPhysicsStep(); });
}
void Scene::runUpdates() {
  forHook(Component::kUpdateHook, [](Component& c) { c.onUpdate(); });
}
void Scene::runLateUpdates() {
  forHook(Component::kLateUpdateHook, [](Component& c) { c.onLateUpdate(); });
}
void Scene::broadcastPause(bool paused) {
  forLive([paused](Component& c) { paused ? c.onPause() : c.onResume(); });
}

void Scene::queueMoved(Node& n) {
  n.poseQueueIndex_ = static_cast<int32_t>(moved_.size());
  moved_.push_back(&n);
}

// Blanks the slot instead of erasing it, so the indices of the other queued nodes stay right;
// dispatchMovedNodes skips nulls. The pointer comparison matters because the same index in the
// other list may belong to another node.
void Scene::forgetMoved(Node& n) {
  const int32_t i = n.poseQueueIndex_;
  if (i < 0) return;
  // The node is in the list being dispatched or in the one filling meanwhile.
  for (std::vector<Node*>* list : {&moved_, &movedScratch_})
    if (static_cast<size_t>(i) < list->size() && (*list)[i] == &n) (*list)[i] = nullptr;
  n.poseQueueIndex_ = -1;
}

size_t Scene::dispatchMovedNodes() {
  if (dispatchingMoved_) return 0;  // a watcher's own query syncs again: already under way
  dispatchingMoved_ = true;
  movedScratch_.clear();
  // Nodes moved by watchers during the walk collect in moved_ and wait for the next call.
  movedScratch_.swap(moved_);
  size_t count = 0;
  for (Node* n : movedScratch_) {
    if (!n) continue;
    n->poseQueueIndex_ = -1;
    n->world();  // clean again: its next change queues it anew
    ++count;
    for (Component* c = n->poseWatchers_; c;) {
      // Read first, because the watcher may unlink itself in its callback.
      Component* next = c->nextPoseWatcher_;
      c->onPoseChanged();
      c = next;
    }
  }
  movedScratch_.clear();
  dispatchingMoved_ = false;
  return count;
}

void Scene::queueDestroy(Node& n) {
  if (n.destroying_) return;
  n.destroying_ = true;
  destroyQueue_.push_back(Ref<Node>(&n));
}

void Scene::queueDestroy(std::unique_ptr<Component> c) { removedComponents_.push_back(std::move(c)); }

void Scene::deleteSubtree(Node* n) {
  // onDestroy for every created component, then the memory.
  std::vector<Node*> all;
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* x = stack.back();
    stack.pop_back();
    all.push_back(x);
    for (Node* c : x->children_) stack.push_back(c);
  }
  // Memory is freed only after the last onDestroy, so a callback can still read other nodes of the
  // subtree.
  for (Node* x : all)
    for (auto& c : x->components_)
      if (c->created_) {
        c->created_ = false;
        c->onDestroy();
        RoutineScheduler::current().stopAll(*c);
      }
  n->detachFromParent();
  delete n;
}

void Scene::runDestroys() {
  // Indexed so that nodes queued by onDisable or onDestroy go in the same pass. A Ref is null when
  // an ancestor earlier in the queue took the node with it.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Node* n = destroyQueue_[i].get();
    if (!n) continue;
    if (n->activeInHierarchy_) deactivateSubtree(*n);
    if (Ref<Node>(n)) deleteSubtree(n);
  }
  destroyQueue_.clear();
  for (auto& c : removedComponents_)
    if (c->created_) {
      c->created_ = false;
      c->onDestroy();
      RoutineScheduler::current().stopAll(*c);
    }
  removedComponents_.clear();
}

// ---- scenes ----

void Scene::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

// A later request replaces an earlier one, and an unknown name is reported only by
// applyPendingLoad.
void Scene::loadScene(const std::string& name) {
  pendingScene_ = name;
  loadPending_ = true;
}

bool Scene::applyPendingLoad() {
  if (!loadPending_) return false;
  // Copied because callbacks during the teardown may call loadScene and overwrite pendingScene_.
  std::string name = pendingScene_;
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    logError("no scene named '%s'", name.c_str());
    loadPending_ = false;
    return false;
  }
  std::vector<Node*> old(roots_.begin(), roots_.end());
  for (Node* r : old)
    if (!r->persistent_) queueDestroy(*r);
  runDestroys();
  sceneName_ = name;
  // Nodes created by the builder wait; then all creation steps, then all starts.
  size_t firstNew = roots_.size();
  std::vector<Node*> before(roots_.begin(), roots_.end());
  // Cleared before the builder runs, so a load requested inside it stays pending for the next
  // call.
  loadPending_ = false;
  building_ = true;
  it->second(*this);
  building_ = false;
  std::vector<Node*> created;
  for (Node* r : roots_)
    if (std::find(before.begin(), before.end(), r) == before.end()) created.push_back(r);
  (void)firstNew;
  for (Node* r : created)
    if (r->activeSelf_ && !r->activeInHierarchy_) activateSubtree(*r);
  runStarts();
  return true;
}

// Unlike a scene load, this takes persistent roots too.
void Scene::clear() {
  std::vector<Node*> old(roots_.begin(), roots_.end());
  for (Node* r : old) queueDestroy(*r);
  runDestroys();
  startQueue_.clear();
}

}  // namespace engine
