/*
 * Turns clip time into bone rotations. onCreate finds a node for each bone named in the clips and
 * records its rest angle; play and onUpdate then go through setTime, which bounds the time and has
 * apply pose the bones. Without data or a clip, nothing is posed.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonAnimation::onCreate() {
  data_ = data.empty() ? nullptr : SkeletonData::load(data);
  if (!data_) return;
  for (const auto& [name, clip] : data_->clips)
    for (const auto& [bone, keys] : clip.bones) {
      if (bones_.contains(bone)) continue;
      Node* n = node()->find(bone);
      if (!n) {
        logError("skeleton '%s': no bone node '%s' under %s", data.c_str(), bone.c_str(), node()->name().c_str());
        // The empty entry makes a missing bone log once, not once per clip; apply skips its null
        // node.
        bones_[bone] = {};
        continue;
      }
      bones_[bone] = {Ref<Node>(n), n->localRotation()};
    }
  std::vector<Drawable*> drawables;
  node()->getComponentsInChildren(drawables, true);
  for (Drawable* d : drawables) authoredOrder_[d] = d->orderInLayer();
  if (!animation.empty()) play(animation, loop);
}

bool SkeletonAnimation::play(const std::string& name, bool looping) {
  const SkeletonClip* c = data_ ? data_->clip(name) : nullptr;
  if (!c) return false;
  clip_ = c;
  currentName_ = name;
  loop = looping;
  setTime(0);
  return true;
}

void SkeletonAnimation::setTime(float t) {
  if (!clip_) return;
  // At t = 5 with a duration of 2, a looping clip lands on 1 and another holds at 2. Negative
  // times become 0.
  time_ = loop ? std::fmod(std::max(t, 0.0f), clip_->duration) : std::min(std::max(t, 0.0f), clip_->duration);
  apply();
}

void SkeletonAnimation::onUpdate() {
  if (clip_) setTime(time_ + engine::time().deltaTime() * timeScale);
}

void SkeletonAnimation::apply() {
  for (const auto& [name, keys] : clip_->bones) {
    auto it = bones_.find(name);
    if (it == bones_.end() || !it->second.node) continue;
    // Built on the rest angle, not the current one, so turns don't add up over frames.
    it->second.node->setLocalRotation(it->second.rest + sampleBone(keys, time_));
  }
}

void SkeletonAnimation::setSortingOrder(int order) {
  std::vector<Drawable*> drawables;
  node()->getComponentsInChildren(drawables, true);
  for (Drawable* d : drawables) {
    auto it = authoredOrder_.find(d);
    // Drawables added after creation have no authored order and count as 0.
    d->setOrderInLayer(order + (it == authoredOrder_.end() ? 0 : it->second));
  }
}

}  // namespace engine
