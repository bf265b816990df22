#pragma once
// Plays the clips of a SkeletonData on the bones under its node: each bone is the
// descendant node named like the bone, turned (local rotation about z) by the clip's
// angle on top of the rotation it had when the component was created. The clip advances
// with game time × timeScale; a looping clip wraps, another holds its last pose.
//
//   auto* anim = node->getComponent<engine::SkeletonAnimation>();
//   anim->play("fly_fire", true);
//
// Template fields: "data" (resource path of the SkeletonData), "animation" (the clip
// played from creation, optional), "loop" (default true), "timeScale" (default 1).
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

struct SkeletonClip;
struct SkeletonData;
class Node;

class SkeletonAnimation : public Component {
 public:
  std::string data;
  std::string animation;
  bool loop = true;
  float timeScale = 1;

  // Starts `name` from its beginning; false (and nothing changes) for an unknown clip.
  bool play(const std::string& name, bool looping);
  const std::string& current() const { return currentName_; }
  float time() const { return time_; }
  // Poses the bones at `t` seconds into the current clip.
  void setTime(float t);
  // The drawing order of every drawable under the node: `order` plus its authored order.
  void setSortingOrder(int order);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Bone {
    Ref<Node> node;
    float rest = 0;
  };
  void apply();

  const SkeletonData* data_ = nullptr;
  const SkeletonClip* clip_ = nullptr;
  std::string currentName_;
  float time_ = 0;
  std::map<std::string, Bone> bones_;
  std::map<const void*, int> authoredOrder_;
};

}  // namespace engine
