/*
 * Keeps the process-wide table of component types and finds entries by name or from a live
 * component. Entries come in through registerType, which KESTRUNE_COMPONENT reaches during static
 * initialisation. Components built by create carry a pointer to their entry, and typeOf matches
 * the others by C++ class. The detail helpers serve reference fields, which look up nodes and
 * components by text.
 */
#include "engine/scene/ComponentType.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations from other source files' static
// initialisers find it ready.
std::map<std::string, std::unique_ptr<ComponentType>>& registry() {
  static std::map<std::string, std::unique_ptr<ComponentType>> r;
  return r;
}
}  // namespace

std::unique_ptr<Component> ComponentType::create() const {
  auto c = factory_();
  c->type_ = this;
  return c;
}

const ComponentType::Field* ComponentType::field(const std::string& name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const ComponentType* ComponentType::find(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second.get();
}

ComponentType& ComponentType::registerType(std::string name, std::function<std::unique_ptr<Component>()> factory) {
  auto& slot = registry()[name];
  if (slot) logWarn("component type '%s' registered twice; the last one wins", name.c_str());
  slot = std::make_unique<ComponentType>(name, std::move(factory));
  return *slot;
}

std::vector<std::string> ComponentType::names() {
  std::vector<std::string> out;
  for (auto& [n, t] : registry()) out.push_back(n);
  return out;
}

const ComponentType* ComponentType::typeOf(const Component& c) {
  if (c.type_) return c.type_;
  static std::unordered_map<std::type_index, const ComponentType*> byType;
  auto key = std::type_index(typeid(c));
  auto it = byType.find(key);
  if (it != byType.end()) return it->second;
  const ComponentType* found = nullptr;
  // Builds one throwaway component per entry, in name order, until the class matches, so
  // constructors of registered components run here. The result is cached even when null, so a
  // class must be registered before its first lookup.
  for (auto& [n, t] : registry()) {
    auto probe = t->factory_();
    if (std::type_index(typeid(*probe)) == key) {
      found = t.get();
      break;
    }
  }
  byType[key] = found;
  return found;
}

namespace detail {

Node* resolveNodePath(Node* root, const std::string& path) { return path.empty() ? root : root->findPath(path); }

Component* resolveComponent(Node* node, const std::string& typeName, int index) {
  int seen = 0;
  for (auto& c : node->components()) {
    const ComponentType* t = ComponentType::typeOf(*c);
    // The && chain advances seen only on a type match, so index 1 means the second component of
    // that type.
    if (t && t->name() == typeName && seen++ == index) return c.get();
  }
  return nullptr;
}

std::string describeNode(const Node* n) {
  std::string path;
  for (; n; n = n->parent()) path = "/" + n->name() + path;
  return path;
}

}  // namespace detail
}  // namespace engine
