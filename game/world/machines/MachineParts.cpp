/*
 * Gives the machine blocks lookups and switches that accept missing parts. A failed lookup returns
 * null or an empty list, which the other helpers take without harm, so callers can pass results
 * straight on.
 */
#include "game/world/machines/MachineParts.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune::MachineParts {

engine::Node* Child(engine::Node* root, const std::string& name) {
  return root ? HelperFuction::FindFirstChildWithName(root, name) : nullptr;
}

std::vector<engine::Ref<engine::Node>> ChildrenOf(engine::Node* root, const std::string& name) {
  std::vector<engine::Ref<engine::Node>> out;
  // The result is a snapshot: children added to the parent later are not in it.
  if (engine::Node* parent = Child(root, name))
    for (engine::Node* c : parent->children()) out.emplace_back(c);
  return out;
}

engine::ParticleSystem* Particles(engine::Node* root, const std::string& name) {
  engine::Node* n = Child(root, name);
  return n ? n->getComponent<engine::ParticleSystem>() : nullptr;
}

void SetActive(engine::Node* n, bool on) {
  if (n) n->setActive(on);
}

void SetActive(const std::vector<engine::Ref<engine::Node>>& nodes, bool on) {
  for (const auto& n : nodes) SetActive(n.get(), on);
}

// A missing node counts as inactive, so a toggle asks to switch it on and SetActive ignores that.
bool IsActive(const engine::Node* n) { return n && n->activeSelf(); }

void Shake(engine::Node* axis, float strength) {
  if (!axis) return;
  // Only x gets the strength: 0.16 becomes (0.16, 0, 0).
  engine::tweenShakePosition(*axis, 0.15f, engine::Vec3(strength, 0, 0), 50, 90, false, false)
      .setEase(engine::Ease::InSine);
}

}  // namespace Dovrel::Kestrune::MachineParts
