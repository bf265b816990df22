#pragma once
// Owns the nodes of the running game and carries out the lifecycle: activation passes,
// the start queue, per-step dispatch and the deferred destruction at the end of frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();

  // Creates a node at the root (or under `parent`), active, with no components.
  Node* createNode(const std::string& name, Node* parent = nullptr);
  const std::vector<Node*>& roots() const { return roots_; }
  // Breadth-first over the roots in order.
  Node* find(const std::string& name) const;

  // Scene loading by name. A builder creates the scene's nodes; the load happens at the
  // next frame boundary (applyPendingLoad). Persistent roots survive.
  using Builder = std::function<void(Scene&)>;
  void registerScene(const std::string& name, Builder builder);
  void loadScene(const std::string& name);
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  bool applyPendingLoad();  // true when a load took effect
  const std::string& activeSceneName() const { return sceneName_; }

  // Frame phases.
  void runStarts();
  void runPhysicsSteps();
  void runUpdates();
  void runLateUpdates();
  void runDestroys();
  void broadcastPause(bool paused);
  // Destroys everything now (shutdown, tests).
  void clear();

  size_t liveComponentCount() const { return live_.size(); }
  // Node count reachable from the roots (slow; diagnostics).
  size_t nodeCount() const;

  static Scene& current();
  static Scene* currentOrNull();

  // Lifecycle plumbing for Node and Component.
  void activateSubtree(Node& n);
  void deactivateSubtree(Node& n);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void queueDestroy(Node& n);
  void queueDestroy(std::unique_ptr<Component> c);
  void addRoot(Node* n);
  // Takes a node tree built outside the scene (a template copy) under `parent` (or at
  // the root) and activates it when its place is active.
  // Optionally places the root at a world position and rotation first.
  void adopt(Node* root, Node* parent, const Vec2* position = nullptr, const float* rotation = nullptr);
  void removeRoot(Node* n);

  // Calls onPoseChanged on the watchers (Node::watchPose) of every node whose world pose
  // changed since the last call, in the order the nodes first moved, and returns how
  // many nodes that was.
  size_t dispatchMovedNodes();
  void queueMoved(Node& n);
  void forgetMoved(Node& n);

 private:
  void deleteSubtree(Node* n);
  void collectActive(Node& n, std::vector<Node*>& out);
  template <class F>
  void forLive(F&& f);
  // Calls `f` on the live, started components of one phase list; drops the ones whose
  // empty base version ran.
  template <class F>
  void forHook(int hook, F&& f);
  void addToHooks(Component& c);
  void removeFromHook(Component& c, int hook);

  std::vector<Node*> roots_;
  std::vector<Component*> live_;
  std::vector<Component*> hookLists_[Component::kHookCount];
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Node>> destroyQueue_;
  std::vector<std::unique_ptr<Component>> removedComponents_;
  std::vector<Node*> moved_, movedScratch_;
  bool dispatchingMoved_ = false;
  std::vector<Component*> liveScratch_;
  std::vector<Component*> hookScratch_[Component::kHookCount];
  std::vector<Node*> nodeScratch_;
  std::map<std::string, Builder> builders_;
  std::string sceneName_, pendingScene_;
  bool loadPending_ = false;
  bool building_ = false;  // a scene builder is running: activation waits
  int activationDepth_ = 0;
};

}  // namespace engine
