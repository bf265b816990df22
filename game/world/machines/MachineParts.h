#pragma once
// Small helpers shared by the interactive blocks: finding their child parts by name and
// the little animations several of them run.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune::MachineParts {

// The descendant of `root` named `name`, or nullptr.
engine::Node* Child(engine::Node* root, const std::string& name);
// The direct children of the descendant `name`, in order (empty without it).
std::vector<engine::Ref<engine::Node>> ChildrenOf(engine::Node* root, const std::string& name);
// The particle system of the descendant `name`, or nullptr.
engine::ParticleSystem* Particles(engine::Node* root, const std::string& name);

void SetActive(engine::Node* n, bool on);
void SetActive(const std::vector<engine::Ref<engine::Node>>& nodes, bool on);
bool IsActive(const engine::Node* n);

// A short sideways shake of `axis` (0.15 s, 50 vibrations, no fade-out, InSine).
void Shake(engine::Node* axis, float strength);

}  // namespace Dovrel::Kestrune::MachineParts
