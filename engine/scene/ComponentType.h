#pragma once
// Registry of component classes: a name, a factory and a table of authored fields.
// Templates (JSON node trees) name components by type and set their fields by name;
// copies of templates and of live nodes copy exactly these fields.
//
//   struct Spinner : Component { float speed = 90; Ref<Node> blade; };
//   KESTRUNE_COMPONENT(Spinner, "Spinner", f.add("speed", &Spinner::speed);
//                                          f.add("blade", &Spinner::blade));
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Node.h"

namespace engine {

class ComponentType {
 public:
  struct Field {
    std::string name;
    // Reads a JSON value into the component; false (with `error` set) on a type mismatch.
    std::function<bool(Component&, const nlohmann::json&, FieldReadContext&, std::string& error)> read;
    std::function<void(const Component& src, Component& dst)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
    std::function<void(const Component&, nlohmann::json& out)> write;
  };

  ComponentType(std::string name, std::function<std::unique_ptr<Component>()> factory)
      : name_(std::move(name)), factory_(std::move(factory)) {}
  const std::string& name() const { return name_; }
  std::unique_ptr<Component> create() const;
  const std::vector<Field>& fields() const { return fields_; }
  const Field* field(const std::string& name) const;
  void addField(Field f) { fields_.push_back(std::move(f)); }

  static const ComponentType* find(const std::string& name);
  // The registered type of a component (also of one added at run time by class).
  static const ComponentType* typeOf(const Component& c);
  static ComponentType& registerType(std::string name, std::function<std::unique_ptr<Component>()> factory);
  static std::vector<std::string> names();

 private:
  std::string name_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<Field> fields_;
};

// Typed helper to describe the fields of component class T.
template <class T>
class FieldTable {
 public:
  explicit FieldTable(ComponentType& type) : type_(type) {}
  template <class V>
  FieldTable& add(const std::string& name, V T::*member) {
    ComponentType::Field f;
    f.name = name;
    f.read = [member](Component& c, const nlohmann::json& j, FieldReadContext& ctx, std::string& err) {
      return FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx, err);
    };
    f.copy = [member](const Component& s, Component& d) {
      static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
    };
    f.remap = [member](Component& c, const RemapTable& table) { FieldCodec<V>::remap(static_cast<T&>(c).*member, table); };
    f.write = [member](const Component& c, nlohmann::json& out) {
      FieldCodec<V>::write(static_cast<const T&>(c).*member, out);
    };
    type_.addField(std::move(f));
    return *this;
  }
  // A field with custom accessors (for values behind setters).
  template <class V>
  FieldTable& addAccessor(const std::string& name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
    ComponentType::Field f;
    f.name = name;
    f.read = [set](Component& c, const nlohmann::json& j, FieldReadContext& ctx, std::string& err) {
      V v{};
      if (!FieldCodec<V>::read(j, v, ctx, err)) return false;
      set(static_cast<T&>(c), v);
      return true;
    };
    f.copy = [get, set](const Component& s, Component& d) { set(static_cast<T&>(d), get(static_cast<const T&>(s))); };
    f.remap = [](Component&, const RemapTable&) {};
    f.write = [get](const Component& c, nlohmann::json& out) { FieldCodec<V>::write(get(static_cast<const T&>(c)), out); };
    type_.addField(std::move(f));
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class T>
ComponentType& registerComponent(const std::string& name, const std::function<void(FieldTable<T>&)>& describe = {}) {
  ComponentType& type = ComponentType::registerType(name, [] { return std::unique_ptr<Component>(new T()); });
  FieldTable<T> table(type);
  if (describe) describe(table);
  return type;
}

// Static registration for game components (the game library is linked whole).
#define KESTRUNE_COMPONENT(Class, Name, ...)                                                       \
  static const bool kRegistered_##Class = [] {                                                     \
    ::engine::registerComponent<Class>(Name, [](::engine::FieldTable<Class>& f) { (void)f; __VA_ARGS__; }); \
    return true;                                                                                   \
  }()

}  // namespace engine
